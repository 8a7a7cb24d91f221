/*
 * Checks the saved flag, then shows the interstitial if it is loaded or else requests one for a
 * later call.
 */
#include "game/services/inter1.h"

#include "engine/runtime/engine.h"
#include "game/progress/savemanage.h"

namespace bm::game {

void inter1::ShowINTER() {
    auto* store = engine().instance<savemanage>();
    if (store && store->GetGimmickFlag(Flag::reigai_inter)) return;
    if (loaded()) {
        // Raised and saved before the show, so quitting during the advertisement still counts.
        if (store) store->SetGimmickFlag(Flag::reigai_inter);
        interstitialAd->show();
    } else {
        RequestInterstitial();
    }
}

void inter1::HandleOnAdClosed() {
    destroyAd();
    RequestInterstitial();
}

void inter1::bind(ClassBuilder<inter1>& b) {
    b.singleton().op<&inter1::ShowINTER>().field<&inter1::adUnitId>();
}

} // namespace bm::game
