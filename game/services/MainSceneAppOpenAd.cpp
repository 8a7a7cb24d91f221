/*
 * Requests an app-open advertisement on each start of the main scene; the listening begins only
 * the first time.
 */
#include "game/services/MainSceneAppOpenAd.h"

#include "engine/runtime/engine.h"

namespace bm::game {

AppOpenAdManager& MainSceneAppOpenAd::manager() { return AppOpenAdManager::shared(engine()); }

void MainSceneAppOpenAd::start() {
    manager().LoadAd();
    manager().listenToAppState();
}

void MainSceneAppOpenAd::bind(ClassBuilder<MainSceneAppOpenAd>& b) { b.singleton(); }

} // namespace bm::game
