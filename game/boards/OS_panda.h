#pragma once
// OS_panda: the press-order board of the two panda dolls, left (A) and right (B); live only
// once the menu board is solved.
#include "game/boards/PressOrderBoard.h"

namespace bm::game {

class OS_panda : public PressOrderBoard {
public:
    static constexpr const char* kClass = "OS_panda";
    static void bind(ClassBuilder<OS_panda>& b);
    enum class Direction { buttonA, buttonB };

    OS_panda()
        : PressOrderBoard(Flag::osizyun_panda, kClass, 2,
                          {int(Direction::buttonB), int(Direction::buttonB), int(Direction::buttonA),
                           int(Direction::buttonA), int(Direction::buttonB)},
                          {28, false, 4}) {}

    SceneObject* right = nullptr;  // resting look of the right doll
    SceneObject* left = nullptr;   // resting look of the left doll
    SceneObject* right2 = nullptr; // pressed look of the right doll
    SceneObject* left2 = nullptr;  // pressed look of the left doll

protected:
    void hidePressedLooks() override {
        hide(right2);
        hide(left2);
    }
    void pressLook(int type) override;
    void restLook() override;
    bool precondition() override { return gimmick(Flag::image_menu); }
};

} // namespace bm::game
