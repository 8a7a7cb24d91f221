#pragma once
// The shape the two state-cell classes share: exactly one of a cell's state objects is shown,
// and each press shows the next one.
#include "engine/scene/behaviour.h"
#include "engine/scene/registry.h"

#include <vector>

namespace bm::game {

class StateCell : public Behaviour {
public:
    void start() override;
    void OnClick();

protected:
    // The cell's states in order.
    virtual std::vector<SceneObject*> states() const = 0;
};

} // namespace bm::game
