/*
 * Starts the SDK and requests an interstitial whose closing is passed to the subclass, which
 * decides what follows.
 */
#include "game/services/InterstitialPlacement.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void InterstitialPlacement::start() {
    engine().ads().initialize({});
    RequestInterstitial();
}

void InterstitialPlacement::RequestInterstitial() {
    // The setting overwrites whatever the field held.
    adUnitId = engine().settings().get("ads.interstitialId");
    interstitialAd = engine().ads().create(AdFormat::Interstitial, adUnitId, placementName());
    AdEvents ev;
    ev.closed = [this] { HandleOnAdClosed(); };
    interstitialAd->setEvents(std::move(ev));
    interstitialAd->load();
}

void InterstitialPlacement::destroyAd() {
    // The pointer stays set; the next request replaces it.
    if (interstitialAd) interstitialAd->destroy();
}

} // namespace bm::game
