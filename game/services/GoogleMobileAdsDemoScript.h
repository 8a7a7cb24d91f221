#pragma once
// GoogleMobileAdsDemoScript: the banner holder. Starts the advertising SDK and requests the
// banner at the bottom of the main scene; others destroy the banner through its instance.
#include "engine/scene/behaviour.h"
#include "engine/services/ads.h"

#include <memory>

namespace bm::game {

class GoogleMobileAdsDemoScript : public Behaviour {
public:
    static constexpr const char* kClass = "GoogleMobileAdsDemoScript";
    static void bind(ClassBuilder<GoogleMobileAdsDemoScript>& b);
    // Starts the SDK, then requests the banner.
    void yobidasi();
    // Destroys the banner.
    void Bleak();

    // The banner now requested or shown (null once destroyed).
    std::unique_ptr<Ad> bannerView;

private:
    void RequestBanner();
};

} // namespace bm::game
