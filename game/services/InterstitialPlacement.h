#pragma once
// What inter1, inter2 and inter3 share: in the start step the SDK is started and an
// interstitial is requested for the shared interstitial ad-unit id, listening only to its
// closed event.
#include "engine/scene/behaviour.h"
#include "engine/services/ads.h"

#include <memory>
#include <string>

namespace bm::game {

class InterstitialPlacement : public Behaviour {
public:
    void start() override;

    std::string adUnitId;
    std::unique_ptr<Ad> interstitialAd;

protected:
    void RequestInterstitial();
    bool loaded() const { return interstitialAd && interstitialAd->isLoaded(); }
    void destroyAd();
    virtual void HandleOnAdClosed() = 0;
    virtual const char* placementName() const = 0;
};

} // namespace bm::game
