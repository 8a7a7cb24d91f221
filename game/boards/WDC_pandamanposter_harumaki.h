#pragma once
// WDC_pandamanposter_harumaki: a character wheel of the panda bun poster's word, read by WDA_pandamanposter_harumaki.
#include "game/boards/CharWheel.h"

namespace bm::game {

class WDC_pandamanposter_harumaki : public CharWheel {
public:
    static constexpr const char* kClass = "WDC_pandamanposter_harumaki";
    static void bind(ClassBuilder<WDC_pandamanposter_harumaki>& b);
    WDC_pandamanposter_harumaki()
        : CharWheel({"ア", "イ", "カ", "キ", "サ", "タ", "ダ", "ハ", "ブ", "マ", "ミ", "リ", "ル"}) {
    }
};

} // namespace bm::game
