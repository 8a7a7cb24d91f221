#pragma once
// WDA_hope: the checker of the window's word.
#include "game/boards/WordChecker.h"

namespace bm::game {

class WDA_hope : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_hope";
    WDA_hope() : WordChecker(Flag::word_mado_hope, {"H", "O", "P", "E"}) {}
};

void registerWDA_hope(Registry& r);

} // namespace bm::game
