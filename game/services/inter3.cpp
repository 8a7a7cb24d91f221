/*
 * Leads to the title through SEENCHANGE, either at once or when the interstitial has been closed.
 */
#include "game/services/inter3.h"

#include "engine/runtime/engine.h"
#include "game/story/SEENCHANGE.h"

namespace bm::game {

namespace {
void toTitle(Engine& e) {
    if (auto* sc = e.instance<SEENCHANGE>()) sc->TitelScene();
}
} // namespace

void inter3::ShowINTER() {
    if (loaded()) {
        interstitialAd->show();
        return;
    }
    // Gives up a request still under way before the scene is left.
    destroyAd();
    toTitle(engine());
}

void inter3::HandleOnAdClosed() {
    destroyAd();
    toTitle(engine());
}

void inter3::bind(ClassBuilder<inter3>& b) {
    b.singleton().op<&inter3::ShowINTER>().field<&inter3::adUnitId>();
}

} // namespace bm::game
