/*
 * Turns the item list into the named enum definition, built once, on the first call.
 */
#include "game/progress/ItemType.h"

namespace bm::game {

const EnumDef& itemTypeEnum() {
    static const EnumDef def{"Item.Type",
                             {
#define BM_X(n) #n,
                                 BM_ITEM_TYPES(BM_X)
#undef BM_X
                             }};
    return def;
}

} // namespace bm::game
