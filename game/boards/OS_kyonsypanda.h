#pragma once
// OS_kyonsypanda: the press-order board of the jiangshi panda, four buttons with a raised and a pressed look.
#include "game/boards/UpDownLookBoard.h"

namespace bm::game {

class OS_kyonsypanda : public UpDownLookBoard {
public:
    static constexpr const char* kClass = "OS_kyonsypanda";
    static void bind(ClassBuilder<OS_kyonsypanda>& b);
    enum class Direction { buttonA, buttonB, buttonC, buttonD };

    OS_kyonsypanda()
        : UpDownLookBoard(Flag::osizyun_kyonsypanda, kClass, 4,
                          {int(Direction::buttonA), int(Direction::buttonC), int(Direction::buttonB),
                           int(Direction::buttonA), int(Direction::buttonD)},
                          {14, true, 4}) {}

protected:
    bool precondition() override { return usedItem(ItemType::huda); }
};

} // namespace bm::game
