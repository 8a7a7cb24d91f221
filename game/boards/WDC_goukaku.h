#pragma once
// WDC_goukaku: a character wheel of the last word, read by WDA_last_goukaku.
#include "game/boards/CharWheel.h"

namespace bm::game {

class WDC_goukaku : public CharWheel {
public:
    static constexpr const char* kClass = "WDC_goukaku";
    static void bind(ClassBuilder<WDC_goukaku>& b);
    WDC_goukaku() : CharWheel({"あ", "い", "う", "か", "き", "く", "さ", "ち", "だ", "ご", "ゅ"}) {}
};

} // namespace bm::game
