#include "game/services/MainSceneAppOpenAd.h"

#include "engine/runtime/engine.h"

namespace bm::game {

MainSceneAppOpenAd::~MainSceneAppOpenAd() {
    // The listener ends with the object: no app-open advertisement outside the main scene.
    if (subscription_) engine().ads().unsubscribeAppState(subscription_);
}

void MainSceneAppOpenAd::awake() {
    manager_ = std::make_unique<AppOpenAdManager>(engine());
}

void MainSceneAppOpenAd::start() {
    manager_->LoadAd();
    if (!subscription_)
        subscription_ = engine().ads().subscribeAppState([this](bool fg) { OnAppStateChanged(fg); });
}

void MainSceneAppOpenAd::OnAppStateChanged(bool foreground) {
    if (foreground) manager_->ShowAdIfAvailable();
}

void MainSceneAppOpenAd::bind(ClassBuilder<MainSceneAppOpenAd>& b) {
    b.singleton();
}

} // namespace bm::game
