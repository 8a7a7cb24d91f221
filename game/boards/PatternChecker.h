#pragma once
// The shape the two pattern checkers share: on `CheckClear` every answer object must be
// shown, in field order; then the board is solved.
#include "game/boards/BoardFrame.h"

#include <vector>

namespace bm::game {

class PatternChecker : public BoardFrame {
public:
    void start() override { frameStart(); }
    void CheckClear();
    void DelayMethod1() { finishSteps(); }

protected:
    using BoardFrame::BoardFrame;
    virtual std::vector<SceneObject*> answerObjects() const = 0;
};

} // namespace bm::game
