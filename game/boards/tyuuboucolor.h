#pragma once
// tyuuboucolor: the checker of the kitchen colour board: six cells against their answer
// colours.
#include "game/boards/BoardFrame.h"

namespace bm::game {

class tyuuboucolor : public BoardFrame {
public:
    static constexpr const char* kClass = "tyuuboucolor";
    static void bind(ClassBuilder<tyuuboucolor>& b);
    // The answer, as palette steps of cells answer1 to answer6.
    static constexpr std::array<int, 6> kAnswer{5, 4, 3, 1, 2, 5};

    tyuuboucolor() : BoardFrame(Flag::image_tyuubou) {}

    void start() override { frameStart(); }
    void CheckClear();
    void DelayMethod1() { finishSteps(); }

    SceneObject* answer1 = nullptr;
    SceneObject* answer2 = nullptr;
    SceneObject* answer3 = nullptr;
    SceneObject* answer4 = nullptr;
    SceneObject* answer5 = nullptr;
    SceneObject* answer6 = nullptr;
};

} // namespace bm::game
