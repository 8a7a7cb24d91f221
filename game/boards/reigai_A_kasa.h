#pragma once
// reigai_A_kasa: the checker of the umbrella-pattern board: the listed state objects must all be shown.
#include "game/boards/PatternChecker.h"

namespace bm::game {

class reigai_A_kasa : public PatternChecker {
public:
    static constexpr const char* kClass = "reigai_A_kasa";
    static void bind(ClassBuilder<reigai_A_kasa>& b);
    reigai_A_kasa() : PatternChecker(Flag::image_kasanomoyou) {}

    SceneObject* answer1 = nullptr;
    SceneObject* answer2 = nullptr;
    SceneObject* answer3 = nullptr;
    SceneObject* answer5 = nullptr;
    SceneObject* answer6 = nullptr;
    SceneObject* answer7 = nullptr;

protected:
    std::vector<SceneObject*> answerObjects() const override {
        return {answer1, answer2, answer3, answer5, answer6, answer7};
    }
};

} // namespace bm::game
