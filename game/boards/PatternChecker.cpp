/*
 * Solves the board unless an answer object is hidden; an empty list passes.
 */
#include "game/boards/PatternChecker.h"

namespace bm::game {

void PatternChecker::CheckClear() {
    for (SceneObject* o : answerObjects())
        if (!isShown(o)) return;
    solveSteps(false);
}

} // namespace bm::game
