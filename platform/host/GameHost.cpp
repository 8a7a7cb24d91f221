/*
 * Puts a game together from a front end's parts. open borrows content and load brings its own, but
 * both end in make, which settles the settings, then the ad configuration, and only then builds a
 * host, so a failure leaves nothing half made. Ad events and scene requests go into the recorder's
 * one event log, which is also handed to the command session.
 */
#include "platform/host/GameHost.h"

#include "game/classes.h"

namespace bm::host {

GameHost::GameHost(const Content& content, std::unique_ptr<Content> owned, KeyValueStore& store,
                   const protocol::InnerServices& inner, const SimulatedAdConfig& ads)
    : owned_(std::move(owned)), content_(content), store_(store), recording_(store, inner),
      ads_(ads) {}

// Members go in reverse order of declaration: the session, the engine, then the ad network and
// recorder they use, and the owned content last.
GameHost::~GameHost() = default;

Expected<std::unique_ptr<GameHost>> GameHost::open(const Content& content, GameParts parts) {
    return make(content, nullptr, std::move(parts));
}

Expected<std::unique_ptr<GameHost>> GameHost::load(const ContentSource& source, GameParts parts) {
    auto c = Content::load(source);
    if (!c) return Error{"content: " + c.error().message};
    // Taken before the pointer is moved away; moving a unique_ptr leaves the object where it is,
    // so the reference holds as long as the host's owned_.
    const Content& content = **c;
    return make(content, std::move(*c), std::move(parts));
}

Expected<std::unique_ptr<GameHost>> GameHost::make(const Content& content,
                                                   std::unique_ptr<Content> owned, GameParts parts) {
    if (!parts.settings) {
        auto s = Settings::load(content.settingsText(), content.settingsFile(), std::nullopt, "");
        if (!s) return Error{"settings: " + s.error().message};
        parts.settings = std::move(*s);
    }
    auto adConfig = SimulatedAdConfig::fromSettings(*parts.settings);
    if (!adConfig) return Error{"ads: " + adConfig.error().message};
    std::unique_ptr<GameHost> h(new GameHost(content, std::move(owned), *parts.store,
                                             {parts.audio, parts.log, parts.url, parts.http},
                                             *adConfig));
    // Everything the game does is noted, as the driver reports it.
    protocol::recordAdEvents(h->ads_, h->recording_.events);
    EngineServices services = h->recording_.services(parts.device, *parts.settings,
                                                     std::move(parts.wallClock));
    // Has to be set before services is moved into the engine below.
    services.ads = &h->ads_;
    const Registry& registry = parts.registry ? *parts.registry : game::classRegistry();
    h->engine_ = std::make_unique<Engine>(registry, h->content_, std::move(services));
    h->recording_.attach(*h->engine_);
    h->recording_.recordSceneRequests(*h->engine_, std::move(parts.onSceneRequest));
    h->session_ = std::make_unique<protocol::DriverSession>(*h->engine_, h->recording_.events,
                                                            h->recording_.audio, *parts.store);
    return h;
}

} // namespace bm::host
