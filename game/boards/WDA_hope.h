#pragma once
// WDA_hope: the checker of the window's word.
#include "game/boards/WordChecker.h"

namespace bm::game {

class WDA_hope : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_hope";
    static void bind(ClassBuilder<WDA_hope>& b);
    WDA_hope() : WordChecker(Flag::word_mado_hope, {"H", "O", "P", "E"}) {}
};

} // namespace bm::game
