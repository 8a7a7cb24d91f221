#pragma once
// The shape the three digit counters share: each press steps `number` up to the counter's
// top digit and back to 0, and writes it into the label.
#include "engine/scene/behaviour.h"
#include "engine/scene/registry.h"

namespace bm::game {

class DigitCounter : public Behaviour {
public:
    void OnClick();

    SceneObject* numberText = nullptr; // the label this counter writes
    int number = 0;                    // the digit shown; its start value is the scene's

    int topDigit() const { return top_; }

protected:
    DigitCounter(int sound, int top) : sound_(sound), top_(top) {}

private:
    int sound_;
    int top_;
};

template <class T> ClassBuilder<T>& bindDigitCounter(ClassBuilder<T>& b) {
    b.template op<&T::OnClick>().template field<&T::numberText>(Need::Text).template field<&T::number>();
    return b;
}

} // namespace bm::game
