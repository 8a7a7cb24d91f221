#pragma once
// Audiotitle: the title scene's sound board with six effects, played with no marker check.
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/scene/behaviour.h"

#include <array>
#include <string>

namespace bm {
class LoadContext;
}

namespace bm::game {

class Audiotitle : public Behaviour {
public:
    static constexpr const char* kClass = "Audiotitle";
    static void bind(ClassBuilder<Audiotitle>& b);
    static constexpr int kEffects = 6;
    void start() override;
    void effect(int n); // buttonclick ... buttonclick6
    void StopClick();
    std::array<std::string, kEffects> sound{}; // sound1 ... sound6: clip names
    Status readSound(std::size_t i, const json& v, LoadContext& ctx);
    json soundName(std::size_t i) const { return json(sound[i]); }
};

} // namespace bm::game
