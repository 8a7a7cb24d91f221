/*
 * Keeps the item kinds in one macro list that yields both the enum and its table of names, so the
 * two cannot drift apart. The position in the list is the item's number, and the saved arrays are
 * indexed by it: a new item goes at the end, since inserting one would shift the meaning of stored
 * entries.
 */
#pragma once
// Item.Type: the 66 item kinds; the game uses 0 to 33.
#include "engine/scene/registry.h"

namespace bm::game {

// The names stay in rows, as they are listed.
// clang-format off
#define BM_ITEM_TYPES(X)                                                                          \
    X(panda_ponpon) X(panda_tyontyon) X(mazyannohai) X(doraiba) X(dora) X(sumaho) X(gyouza_an)   \
    X(gyouza_kawa) X(gyouza) X(yaki_gyouza) X(kami_hinto) X(sen_panel) X(kyaku_panel)            \
    X(ban_panel) X(rai_panel) X(huda) X(kyuusu) X(kyuusu2) X(kankiri) X(terebirimokon)           \
    X(tyuugokunaifu) X(dai) X(syuuzi) X(touhu) X(touhu_cut) X(hikiniku) X(hidennotare) X(konegi) \
    X(mabodouhu) X(saigonohana) X(saigonokagi) X(makimono) X(tama) X(sumaho2) X(usb)             \
    X(atm_button) X(cashcard) X(money1000) X(money10) X(money500) X(money100) X(money100_2)      \
    X(bentou) X(penti) X(hayaoki_resito) X(hayaokiticket) X(nonseter) X(toiresenzyou)            \
    X(coffeemame) X(hotcapp) X(staffroom_key) X(reitounikuman) X(facenote_panflet)               \
    X(pikopikoningyou1) X(pikopikoningyou2) X(kuikkuruwaipa) X(tongu) X(howaitobord) X(sdcard)   \
    X(dengenkord) X(tukuenokagi) X(photo1) X(photo2) X(photo3) X(photo4) X(lastkey)
// clang-format on

enum class ItemType : int {
#define BM_X(n) n,
    BM_ITEM_TYPES(BM_X)
#undef BM_X
        max
};

// max follows the last item and so equals the count: panda_ponpon is 0, lastkey 65, max 66.
constexpr int kItemTypeCount = static_cast<int>(ItemType::max); // 66

const EnumDef& itemTypeEnum();

} // namespace bm::game
