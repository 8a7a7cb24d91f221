/*
 * Compares labels with answers in order and solves the board on a full match.
 */
#include "game/boards/WordChecker.h"

#include "engine/scene/scene_object.h"

#include <array>

namespace bm::game {

void WordChecker::CheckClear() {
    const std::array<SceneObject*, 5> labels{answer1, answer2, answer3, answer4, answer5};
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        SceneObject* l = i < labels.size() ? labels[i] : nullptr;
        // A missing label or text counts as a mismatch, so an answer string without its label
        // keeps the board unsolved.
        if (!l || !l->text || l->text->text != answers_[i]) return;
    }
    if (!precondition()) return;
    useItem();
    solveSteps(true);
}

} // namespace bm::game
