#pragma once
// GoogleMobileAdsDemoScript: the banner holder. For now it records that the advertising
// service was asked to start; the placements come with the advertising layer.
#include "engine/scene/behaviour.h"

namespace bm {
class Registry;
}

namespace bm::game {

class GoogleMobileAdsDemoScript : public Behaviour {
public:
    static constexpr const char* kClass = "GoogleMobileAdsDemoScript";
    void awake() override;
    void yobidasi();
};

void registerGoogleMobileAdsDemoScript(Registry& r);

} // namespace bm::game
