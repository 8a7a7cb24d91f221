#include "platform/headless/HeadlessGame.h"

#include "game/classes.h"
#include "platform/native/NativeDevice.h"

namespace bm::headless {

HeadlessGame::HeadlessGame(native::NativeGame& game, const SimulatedAdConfig& ads)
    : audio_(events_, nullptr), log_(events_, nullptr), store_(events_, *game.store), url_(events_, nullptr),
      ads_(ads), http_(events_, curl_) {}

Expected<std::unique_ptr<HeadlessGame>> HeadlessGame::open(native::NativeGame& game, const std::string& version) {
    auto adConfig = SimulatedAdConfig::fromSettings(game.settings);
    if (!adConfig) return adConfig.error();
    std::unique_ptr<HeadlessGame> h(new HeadlessGame(game, *adConfig));
    protocol::recordAdEvents(h->ads_, h->events_);

    EngineServices services;
    services.store = &h->store_;
    services.audio = &h->audio_;
    services.log = &h->log_;
    services.url = &h->url_;
    services.ads = &h->ads_;
    services.http = &h->http_;
    services.device = native::nativeDeviceFacts(version);
    services.settings = game.settings;
    services.wallClock = native::systemWallClock;

    h->engine_ = std::make_unique<Engine>(game::classRegistry(), *game.content, services);
    Engine* engine = h->engine_.get();
    protocol::EventLog* events = &h->events_;
    h->events_.now = [engine] { return engine->sceneTime(); };
    h->engine_->onSceneRequest = [events](const SceneRequest& r) {
        json e = json::object();
        e["type"] = "scene";
        e["name"] = r.name;
        e["async"] = r.async;
        events->add(std::move(e));
    };
    h->session_ = std::make_unique<protocol::DriverSession>(*h->engine_, h->events_, h->audio_, *game.store);
    return h;
}

} // namespace bm::headless
