#pragma once
// WDA_last_goukaku: the checker of the last word.
#include "game/boards/WordChecker.h"

namespace bm::game {

class WDA_last_goukaku : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_last_goukaku";
    static void bind(ClassBuilder<WDA_last_goukaku>& b);
    WDA_last_goukaku() : WordChecker(Flag::word_last_goukaku, {"ご", "う", "か", "く"}) {}
};

} // namespace bm::game
