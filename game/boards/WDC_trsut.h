#pragma once
// WDC_trsut: a character wheel of the television's word, read by WDA_trust.
#include "game/boards/CharWheel.h"

namespace bm::game {

class WDC_trsut : public CharWheel {
public:
    static constexpr const char* kClass = "WDC_trsut";
    static void bind(ClassBuilder<WDC_trsut>& b);
    WDC_trsut() : CharWheel({"A", "D", "E", "G", "O", "Q", "R", "S", "T", "U", "V"}) {}
};

} // namespace bm::game
