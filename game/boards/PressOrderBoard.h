#pragma once
// The shape the four press-order boards share: five presses are recorded, each shown
// pressed for 0.2 seconds behind the guard; the fifth either solves the board or forgets
// the presses. Each board class gives its buttons, looks, answer, sounds and precondition.
#include "game/boards/BoardFrame.h"

#include <array>
#include <vector>

namespace bm::game {

class PressOrderBoard : public BoardFrame {
public:
    static constexpr std::size_t kPresses = 5;

    void awake() override;
    void start() override;

    void OnButton(int type);
    void ResetInput();
    void ResetInput2();

    virtual void DelayMethod1();
    void DelayMethod2();
    void DelayMethod3() { show(buttongard); }

    std::vector<int> userInputs;
    std::array<int, kPresses> correctAnswer{};

protected:
    struct Sounds {
        int press;            // the press sound
        bool pressForAnyType; // also for a value that is none of the board's buttons
        int wrong;            // the wrong-sequence sound, 0 for none
    };
    PressOrderBoard(Flag flag, const char* className, int buttonCount,
                    std::array<int, kPresses> answer, Sounds sounds)
        : BoardFrame(flag), correctAnswer(answer), className_(className), buttons_(buttonCount),
          sounds_(sounds) {}

    virtual void hidePressedLooks() = 0;  // start step
    virtual void pressLook(int type) = 0; // the press look of one button
    virtual void restLook() = 0;          // every button back at rest
    virtual bool precondition() { return true; }
    // Steps scheduled after the frame's on a solve.
    virtual void scheduleOpening() {}

private:
    bool IsAllClear() const;
    void Clear();
    void forget();

    const char* className_;
    int buttons_;
    Sounds sounds_;
};

template <class T> ClassBuilder<T>& bindPressOrderBoard(ClassBuilder<T>& b) {
    addFrameFields(b)
        .template op<&T::OnButton>()
        .template op<&T::ResetInput>()
        .template op<&T::ResetInput2>()
        .template op<&T::DelayMethod1>()
        .template op<&T::DelayMethod2>()
        .template op<&T::DelayMethod3>()
        .template field<&T::userInputs>();
    return b;
}

} // namespace bm::game
