#pragma once
// WDA_last_goukaku: the checker of the last word.
#include "game/boards/WordChecker.h"

namespace bm::game {

class WDA_last_goukaku : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_last_goukaku";
    WDA_last_goukaku() : WordChecker(Flag::word_last_goukaku, {"ご", "う", "か", "く"}) {}
};

void registerWDA_last_goukaku(Registry& r);

} // namespace bm::game
