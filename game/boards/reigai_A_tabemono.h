#pragma once
// reigai_A_tabemono: the checker of the food-position board: the listed state objects must all be shown.
#include "game/boards/PatternChecker.h"

namespace bm::game {

class reigai_A_tabemono : public PatternChecker {
public:
    static constexpr const char* kClass = "reigai_A_tabemono";
    static void bind(ClassBuilder<reigai_A_tabemono>& b);
    reigai_A_tabemono() : PatternChecker(Flag::image_tabemononoiti) {}

    SceneObject* answer1 = nullptr;
    SceneObject* answer2 = nullptr;
    SceneObject* answer3 = nullptr;
    SceneObject* answer4 = nullptr;
    SceneObject* answer5 = nullptr;

protected:
    std::vector<SceneObject*> answerObjects() const override {
        return {answer1, answer2, answer3, answer4, answer5};
    }
};

} // namespace bm::game
