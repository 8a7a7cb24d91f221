#pragma once
// WDC_trsut: a character wheel of the television's word, read by WDA_trust.
#include "game/boards/CharWheel.h"

namespace bm::game {

class WDC_trsut : public CharWheel {
public:
    static constexpr const char* kClass = "WDC_trsut";
    WDC_trsut() : CharWheel({"A", "D", "E", "G", "O", "Q", "R", "S", "T", "U", "V"}) {}
};

void registerWDC_trsut(Registry& r);

} // namespace bm::game
