/*
 * Requests the banner and takes it away again. The app-open manager calls Bleak when its
 * advertisement opens and yobidasi when it closes, so both have to bear repeated calls in one
 * scene. A null bannerView stands for no banner.
 */
#include "game/services/GoogleMobileAdsDemoScript.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void GoogleMobileAdsDemoScript::yobidasi() {
    engine().ads().initialize({});
    RequestBanner();
}

void GoogleMobileAdsDemoScript::RequestBanner() {
    // A banner requested again replaces the one before; two never stack up.
    bannerView.reset();
    bannerView = engine().ads().create(AdFormat::Banner, engine().settings().get("ads.bannerId"),
                                       kClass);
    // The handlers hold the engine's log, not this component, so they touch no member of it.
    Log& log = engine().log();
    AdEvents ev;
    ev.loaded = [&log] { log.line("HandleAdLoaded event received"); };
    ev.failedToLoad = [&log](const std::string& m) {
        log.line("HandleFailedToReceiveAd event received with message: " + m);
    };
    ev.opening = [&log] { log.line("HandleAdOpened event received"); };
    ev.closed = [&log] { log.line("HandleAdClosed event received"); };
    bannerView->setEvents(std::move(ev));
    bannerView->load();
}

void GoogleMobileAdsDemoScript::Bleak() {
    // A second call finds null and does nothing.
    if (!bannerView) return;
    bannerView->destroy();
    bannerView.reset();
}

void GoogleMobileAdsDemoScript::bind(ClassBuilder<GoogleMobileAdsDemoScript>& b) {
    b.singleton().op<&GoogleMobileAdsDemoScript::yobidasi>().op<&GoogleMobileAdsDemoScript::Bleak>();
}

} // namespace bm::game
