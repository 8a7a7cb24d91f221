#pragma once
// The shape the eleven mark boards share: each button cycles through K marks, and the board
// is solved on the press after which every position shows its answer mark. Each board class
// gives its own mark enumeration, answer table, flag and precondition.
#include "game/boards/BoardFrame.h"

#include <array>
#include <string>
#include <vector>

namespace bm::game {

class MarkBoard : public BoardFrame {
public:
    void start() override { frameStart(); }

    void OnMarkButton(int position);
    void DelayMethod1() { finishSteps(); }

    std::vector<SceneObject*> buttons;        // button images, index = position
    std::vector<std::string> resourceSprites; // picture of each mark, index = mark value

    // The scene's pictures, checked against the board's number of marks.
    Status setSprites(const json& v, LoadContext&);

    int markCount() const { return marks_; }
    const std::vector<int>& marks() const { return currentMarks_; }

protected:
    MarkBoard(Flag flag, int marks, std::vector<int> answer)
        : BoardFrame(flag), currentMarks_(answer.size(), 0), correctAnswerMarks_(std::move(answer)),
          marks_(marks) {}

    // A condition over the progress flags that must hold for the solve; none by default.
    virtual bool precondition() { return true; }
    // The item the board uses up on its solve, if any.
    virtual void useItem() {}

private:
    void ChangeMark(int position);
    void ShowMark(int position);
    bool IsAllClearMark() const;
    void Clear();

    std::vector<int> currentMarks_;
    std::vector<int> correctAnswerMarks_;
    int marks_;
};

template <class E, std::size_t N> std::vector<int> markValues(const std::array<E, N>& a) {
    std::vector<int> v;
    for (E e : a) v.push_back(static_cast<int>(e));
    return v;
}

// Registers a mark board's operations and fields.
template <class T> ClassBuilder<T>& bindMarkBoard(ClassBuilder<T>& b) {
    addFrameFields(b)
        .template op<&T::OnMarkButton>()
        .template op<&T::DelayMethod1>()
        .template field<&T::buttons>(Need::Image)
        .custom("resourceSprites", &T::setSprites);
    return b;
}

} // namespace bm::game
