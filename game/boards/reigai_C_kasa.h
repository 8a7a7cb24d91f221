#pragma once
// reigai_C_kasa: one cell of the umbrella-pattern board, four states.
#include "game/boards/StateCell.h"

namespace bm::game {

class reigai_C_kasa : public StateCell {
public:
    static constexpr const char* kClass = "reigai_C_kasa";
    static void bind(ClassBuilder<reigai_C_kasa>& b);
    SceneObject* iti = nullptr;
    SceneObject* ni = nullptr;
    SceneObject* san = nullptr;
    SceneObject* yon = nullptr;

protected:
    std::vector<SceneObject*> states() const override { return {iti, ni, san, yon}; }
};

} // namespace bm::game
