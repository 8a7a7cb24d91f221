#pragma once
// WDC_mado_hope: a character wheel of the window's word, read by WDA_hope.
#include "game/boards/CharWheel.h"

namespace bm::game {

class WDC_mado_hope : public CharWheel {
public:
    static constexpr const char* kClass = "WDC_mado_hope";
    static void bind(ClassBuilder<WDC_mado_hope>& b);
    WDC_mado_hope() : CharWheel({"A", "B", "D", "E", "G", "H", "L", "O", "P", "Q", "R"}) {}
};

} // namespace bm::game
