#include "game/services/MainSceneAppOpenAd.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void MainSceneAppOpenAd::awake() {
    object().scene().setInstance(kClass, this);
}

AppOpenAdManager& MainSceneAppOpenAd::manager() {
    return AppOpenAdManager::shared(engine());
}

void MainSceneAppOpenAd::start() {
    manager().LoadAd();
    manager().listenToAppState();
}

void registerMainSceneAppOpenAd(Registry& r) {
    registerClass<MainSceneAppOpenAd>(r, MainSceneAppOpenAd::kClass);
}

} // namespace bm::game
