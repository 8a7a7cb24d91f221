#pragma once
// OS_kazari: the press-order board of the ornaments, four buttons with a raised and a pressed look.
#include "game/boards/UpDownLookBoard.h"

namespace bm::game {

class OS_kazari : public UpDownLookBoard {
public:
    static constexpr const char* kClass = "OS_kazari";
    static void bind(ClassBuilder<OS_kazari>& b);
    enum class Direction { buttonA, buttonB, buttonC, buttonD };

    OS_kazari()
        : UpDownLookBoard(Flag::osizyun_kazari, kClass, 4,
                          {int(Direction::buttonD), int(Direction::buttonA), int(Direction::buttonB),
                           int(Direction::buttonA), int(Direction::buttonC)},
                          {3, true, 4}) {}
};

} // namespace bm::game
