#pragma once
// cahange_toumei: fades its object's group in from transparent when first shown.
#include "engine/scene/behaviour.h"

namespace bm::game {

class cahange_toumei : public Behaviour {
public:
    static constexpr const char* kClass = "cahange_toumei";
    static void bind(ClassBuilder<cahange_toumei>& b);
    void start() override;
    void update(double dt) override;
    bool wantsUpdate() const override { return true; }

    double fadeTime = 1;
    double timer = 0;
};

} // namespace bm::game
