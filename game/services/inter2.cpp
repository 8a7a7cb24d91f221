/*
 * Puts an interstitial before the title's continue: both paths, shown and closed or not loaded,
 * end in the same call to OnContinuButton.
 */
#include "game/services/inter2.h"

#include "engine/runtime/engine.h"
#include "game/story/hazimekaratuzukikara.h"

namespace bm::game {

namespace {
void continueSavedGame(Engine& e) {
    // Does nothing in a scene without the title object.
    if (auto* title = e.instance<hazimekaratuzukikara>()) title->OnContinuButton();
}
} // namespace

void inter2::ShowINTER() {
    if (loaded()) interstitialAd->show();
    else
        continueSavedGame(engine());
}

void inter2::HandleOnAdClosed() {
    destroyAd();
    continueSavedGame(engine());
}

void inter2::bind(ClassBuilder<inter2>& b) {
    b.singleton().op<&inter2::ShowINTER>().field<&inter2::adUnitId>();
}

} // namespace bm::game
