#pragma once
// SEENCHANGE: the scene switcher that screens and advertisement callbacks use.
#include "engine/scene/behaviour.h"

namespace bm::game {

class SEENCHANGE : public Behaviour {
public:
    static constexpr const char* kClass = "SEENCHANGE";
    static void bind(ClassBuilder<SEENCHANGE>& b);
    void NextScene();
    void saisyokara();
    void GAmecrea();
    void TitelScene();
    void DelayMethod();
};

} // namespace bm::game
