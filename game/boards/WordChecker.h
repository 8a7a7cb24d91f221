#pragma once
// The shape the eight word and number checkers share: on `CheckClear` the texts of the
// answer labels are compared, exactly, with the answer strings; a match whose precondition
// holds solves the board.
#include "game/boards/BoardFrame.h"

#include <string>
#include <vector>

namespace bm::game {

class WordChecker : public BoardFrame {
public:
    void start() override { frameStart(); }

    void CheckClear();
    void DelayMethod1() { finishSteps(); }

    // The labels the board's wheels or counters write; the first answers().size() are used.
    SceneObject* answer1 = nullptr;
    SceneObject* answer2 = nullptr;
    SceneObject* answer3 = nullptr;
    SceneObject* answer4 = nullptr;
    SceneObject* answer5 = nullptr;

    const std::vector<std::string>& answers() const { return answers_; }

protected:
    WordChecker(Flag flag, std::vector<std::string> answers)
        : BoardFrame(flag), answers_(std::move(answers)) {}

    virtual bool precondition() { return true; }
    virtual void useItem() {}

private:
    std::vector<std::string> answers_;
};

// Registers a checker with its frame and its `labels` answer labels.
template <class T> ClassBuilder<T>& bindWordChecker(ClassBuilder<T>& b, int labels) {
    addFrameFields(b).template op<&T::CheckClear>().template op<&T::DelayMethod1>();
    SceneObject* T::*fields[] = {&T::answer1, &T::answer2, &T::answer3, &T::answer4, &T::answer5};
    for (int i = 0; i < labels && i < 5; ++i)
        b.field("answer" + std::to_string(i + 1), fields[i], Need::Text);
    return b;
}

} // namespace bm::game
