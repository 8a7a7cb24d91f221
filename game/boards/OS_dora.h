/*
 * Gives the shared press-order board its answer, three buttons that are hidden while pressed, and
 * a longer opening. DelayMethod1 is virtual in the base, so the step scheduled there runs this
 * class's version, and scheduleOpening adds the later ones.
 */
#pragma once
// OS_dora: the gong's press-order board, three buttons; opens its four covers one a second.
#include "game/boards/PressOrderBoard.h"

namespace bm::game {

class OS_dora : public PressOrderBoard {
public:
    static constexpr const char* kClass = "OS_dora";
    static void bind(ClassBuilder<OS_dora>& b);
    enum class Direction { buttonA, buttonB, buttonC };

    // The answer as numbers is 1, 2, 0, 2, 1. Other button values stay silent, and the final 0
    // means a wrong sequence has no sound.
    OS_dora()
        : PressOrderBoard(Flag::osizyun_dora, kClass, 3,
                          {int(Direction::buttonB), int(Direction::buttonC), int(Direction::buttonA),
                           int(Direction::buttonC), int(Direction::buttonB)},
                          {10, false, 0}) {}

    SceneObject* Close2 = nullptr;
    SceneObject* Close3 = nullptr;
    SceneObject* Close4 = nullptr;
    SceneObject* itemOn = nullptr; // shown once the gong board has opened
    SceneObject* osihide = nullptr;
    SceneObject* osihide2 = nullptr;
    SceneObject* osihide3 = nullptr;

    void saveopen() override;
    void DelayMethod1() override;
    void DelayMethod4() { hide(Close2); }
    void DelayMethod5() { hide(Close3); }
    void DelayMethod6();

protected:
    // Runs in start before saveopen, which shows itemOn again on a solved board.
    void hidePressedLooks() override { hide(itemOn); }
    void pressLook(int type) override;
    void restLook() override;
    void scheduleOpening() override;
};

} // namespace bm::game
