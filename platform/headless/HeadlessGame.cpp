#include "platform/headless/HeadlessGame.h"

#include "game/classes.h"
#include "platform/native/NativeDevice.h"

namespace bm::headless {

HeadlessGame::HeadlessGame(native::NativeGame& game, const SimulatedAdConfig& ads)
    : recording_(*game.store), ads_(ads), http_(recording_.events, curl_) {}

Expected<std::unique_ptr<HeadlessGame>> HeadlessGame::open(native::NativeGame& game, const std::string& version) {
    auto adConfig = SimulatedAdConfig::fromSettings(game.settings);
    if (!adConfig) return adConfig.error();
    std::unique_ptr<HeadlessGame> h(new HeadlessGame(game, *adConfig));
    protocol::recordAdEvents(h->ads_, h->recording_.events);
    EngineServices services =
        h->recording_.services(native::nativeDeviceFacts(version), game.settings, native::systemWallClock);
    services.ads = &h->ads_;
    services.http = &h->http_;
    h->engine_ = std::make_unique<Engine>(game::classRegistry(), *game.content, std::move(services));
    h->recording_.attach(*h->engine_);
    h->recording_.recordSceneRequests(*h->engine_);
    h->session_ = std::make_unique<protocol::DriverSession>(*h->engine_, h->recording_.events, h->recording_.audio,
                                                            *game.store);
    return h;
}

} // namespace bm::headless
