#pragma once
// reigai_C_tabemono: one cell of the food-position board, three states.
#include "game/boards/StateCell.h"

namespace bm::game {

class reigai_C_tabemono : public StateCell {
public:
    static constexpr const char* kClass = "reigai_C_tabemono";
    static void bind(ClassBuilder<reigai_C_tabemono>& b);
    SceneObject* iti = nullptr;
    SceneObject* ni = nullptr;
    SceneObject* san = nullptr;

protected:
    std::vector<SceneObject*> states() const override { return {iti, ni, san}; }
};

} // namespace bm::game
