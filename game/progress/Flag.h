#pragma once
// savemanage.Flag: the 160 gimmick flags. 0 to 60 are named; savefile1 to savefile94 are
// 61 to 154, stagesave1 to stagesave4 are 155 to 158, TracckingSave is 159.
#include "engine/scene/registry.h"

namespace bm::game {

// The names stay in rows, as they are listed.
// clang-format off
#define BM_NAMED_FLAGS(X)                                                                         \
    X(image_menu) X(image_greenpeace) X(osizyun_kazari) X(osizyun_panda) X(word_mado_hope)       \
    X(swap_mazyan) X(image_tyuukadana) X(image_hasiire) X(image_tabemononoiti) X(osizyun_dora)   \
    X(image_omiyage) X(word_kagami_suuzi) X(word_pandamanposter_harumaki) X(image_peyoey)        \
    X(word_topping_suuzi) X(osizyun_kyonsypanda) X(image_byoubu) X(image_kingyobati)             \
    X(image_hanabira) X(word_terebi_trust) X(image_kasanomoyou) X(image_bunryou)                 \
    X(word_syuuzi_4989) X(image_tyuubou) X(image_sensu) X(word_last_goukaku) X(image_frappe)     \
    X(word_haiki) X(image_lunchpack) X(image_gumifukk) X(word_atm_ansyou) X(image_pripeido)      \
    X(image_obentou) X(word_eitofour) X(word_hayaoki) X(swap_monster) X(image_hotdrink)          \
    X(word_tunamayo) X(osizyun_coffemaker) X(image_kapp) X(word_umai) X(image_matikenposter)     \
    X(image_matikenmagg) X(osizyun_nikuman) X(image_stafffood) X(image_facenote)                 \
    X(osizyun_pikopikohunmer) X(image_ICEsiritori) X(swap_oden) X(image_syouhinKAGO)             \
    X(word_sinadasi) X(word_kansikamera) X(word_densitokei) X(image_monohosi)                    \
    X(word_Lastword_yoitenpo) X(reigai_bentou) X(reigai_drink) X(reigai_monitor)                 \
    X(reigai_tumikitap) X(reigai_doremitap) X(reigai_inter)
// clang-format on

enum class Flag : int {
#define BM_X(n) n,
    BM_NAMED_FLAGS(BM_X)
#undef BM_X
        savefile1, // 61; savefileN = 60 + N
    stagesave1 = 155,
    stagesave2,
    stagesave3,
    stagesave4,
    TracckingSave,
    max
};

constexpr int kFlagCount = static_cast<int>(Flag::max); // 160

// The flag recording that hint step `step` (61 to 140) was shown: savefile(step - 60).
constexpr Flag savefile(int n) { return static_cast<Flag>(60 + n); }

const EnumDef& flagEnum();

} // namespace bm::game
