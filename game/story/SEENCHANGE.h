#pragma once
// SEENCHANGE: the scene switcher that screens and advertisement callbacks use.
#include "engine/scene/behaviour.h"

namespace bm {
class Registry;
}

namespace bm::game {

class SEENCHANGE : public Behaviour {
public:
    static constexpr const char* kClass = "SEENCHANGE";
    void awake() override;
    void NextScene();
    void saisyokara();
    void GAmecrea();
    void TitelScene();
    void DelayMethod();
};

void registerSEENCHANGE(Registry& r);

} // namespace bm::game
