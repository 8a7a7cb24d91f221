/*
 * Keeps one app-open advertisement ready and shows it when the app returns to the foreground. A
 * request waits in loading_ and moves to ad_, with its load time, once it has loaded. Opening the
 * advertisement removes the main scene's banner; closing it brings the banner back, drops the used
 * advertisement and requests the next.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/runtime/engine.h"
#include "game/services/GoogleMobileAdsDemoScript.h"

namespace bm::game {

AppOpenAdManager& AppOpenAdManager::shared(Engine& engine) {
    constexpr const char* kKey = "AppOpenAdManager";
    if (auto* m = engine.kept<AppOpenAdManager>(kKey)) return *m;
    auto made = std::make_shared<AppOpenAdManager>(engine);
    // The reference is taken before the pointer is moved from; the object itself stays where it
    // is, now kept by the engine.
    AppOpenAdManager& m = *made;
    engine.keep(kKey, std::move(made));
    return m;
}

AppOpenAdManager::~AppOpenAdManager() {
    // The subscription's callback captures this, so it has to end with the manager; 0 means none
    // was made.
    if (subscription_) engine_.ads().unsubscribeAppState(subscription_);
}

void AppOpenAdManager::listenToAppState() {
    if (!subscription_)
        subscription_ = engine_.ads().subscribeAppState([this](bool fg) { OnAppStateChanged(fg); });
}

void AppOpenAdManager::OnAppStateChanged(bool foreground) {
    if (foreground) ShowAdIfAvailable();
}

void AppOpenAdManager::LoadAd() {
    loading_ = engine_.ads().create(AdFormat::AppOpen, engine_.settings().get("ads.appOpenId"),
                                    "AppOpenAdManager");
    AdEvents ev;
    ev.loaded = [this] {
        ad_ = std::move(loading_);
        loadTime_ = engine_.wallClock();
        engine_.log().line("App open ad loaded");
    };
    ev.failedToLoad = [this](const std::string& m) {
        engine_.log().line("App open ad failed to load: " + m);
        loading_.reset();
    };
    loading_->setEvents(std::move(ev));
    loading_->load();
}

bool AppOpenAdManager::IsAdAvailable() const {
    // The age limit is strict: 14399 s after the load the advertisement is available, at 14400 s
    // no longer.
    return ad_ && ad_->isLoaded() && engine_.wallClock() - loadTime_ < kExpirySeconds;
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (isShowingAd_) return;
    if (!IsAdAvailable()) {
        // Expired: nothing is shown this time, and a fresh one is loaded for the next.
        if (ad_ && ad_->isLoaded() && !loading_) {
            ad_.reset();
            LoadAd();
        }
        return;
    }
    AdEvents ev;
    ev.closed = [this] {
        engine_.log().line("Closed app open ad");
        if (auto* banner = engine_.instance<GoogleMobileAdsDemoScript>()) banner->yobidasi();
        ad_.reset();
        isShowingAd_ = false;
        LoadAd();
    };
    ev.failedToShow = [this](const std::string& m) {
        engine_.log().line("Failed to present the ad: " + m);
        ad_.reset();
        LoadAd();
    };
    ev.opening = [this] {
        engine_.log().line("Displayed app open ad");
        // Set by the opening event, not by the call to show, so a show that fails before opening
        // has no flag to undo.
        isShowingAd_ = true;
        if (auto* banner = engine_.instance<GoogleMobileAdsDemoScript>()) banner->Bleak();
    };
    ev.impression = [this] { engine_.log().line("Recorded ad impression"); };
    ev.paid = [this] { engine_.log().line("Received paid event"); };
    ad_->setEvents(std::move(ev));
    ad_->show();
}

} // namespace bm::game
