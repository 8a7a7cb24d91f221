#pragma once
// Audiotitle: the title scene's sound board with six effects, played with no marker check.
#include "engine/scene/behaviour.h"

#include <array>
#include <string>

namespace bm {
class Registry;
}

namespace bm::game {

class Audiotitle : public Behaviour {
public:
    static constexpr const char* kClass = "Audiotitle";
    static constexpr int kEffects = 6;
    void awake() override;
    void start() override;
    void effect(int n); // buttonclick ... buttonclick6
    void StopClick();
    std::array<std::string, kEffects> sound{};
};

void registerAudiotitle(Registry& r);

} // namespace bm::game
