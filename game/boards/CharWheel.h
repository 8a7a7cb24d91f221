#pragma once
// The shape the four character wheels share: each press steps its label to the next
// character of a fixed cycle; any text outside the cycle becomes the first character.
#include "engine/scene/behaviour.h"
#include "engine/scene/registry.h"

#include <string>
#include <vector>

namespace bm::game {

class CharWheel : public Behaviour {
public:
    void start() override;
    void OnClick();

    SceneObject* numberText = nullptr; // the label this wheel writes

    const std::vector<std::string>& cycle() const { return cycle_; }

protected:
    explicit CharWheel(std::vector<std::string> cycle) : cycle_(std::move(cycle)) {}

private:
    std::vector<std::string> cycle_;
};

template <class T> ClassBuilder<T>& bindCharWheel(ClassBuilder<T>& b) {
    b.template op<&T::OnClick>().template field<&T::numberText>(Need::Text);
    return b;
}

} // namespace bm::game
