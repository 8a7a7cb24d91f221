#pragma once
// The outside world of a game whose every effect is noted in one event log: the store, sound,
// log, links and HTTP wrapped for recording, each around the front end's own back end (or
// none: silence, no log, links not opened, requests that fail to connect).
#include "engine/runtime/engine.h"
#include "platform/protocol/Recording.h"
#include "platform/protocol/RecordingHttp.h"

#include <functional>

namespace bm::protocol {

// The back ends a front end brings; each may be unset.
struct InnerServices {
    AudioBackend* audio = nullptr;
    Log* log = nullptr;
    UrlOpener* url = nullptr;
    HttpClient* http = nullptr;
};

class RecordingServices {
public:
    // store: the real store under the recording wrapper.
    explicit RecordingServices(KeyValueStore& store, InnerServices inner = {})
        : audio(events, inner.audio), log(events, inner.log), store(events, store),
          url(events, inner.url), http(events, inner.http ? *inner.http : noHttp_) {}
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    // The engine's services: these five, with the device, the settings and the clock given.
    EngineServices services(const DeviceFacts& device, const Settings& settings,
                            std::function<double()> wallClock);
    // Once the engine is made: events carry its scene time.
    void attach(Engine& engine);
    // Scene loads the game asks for are noted as events too, after `first` (if set) has heard them.
    void recordSceneRequests(Engine& engine,
                             std::function<void(const SceneRequest&)> first = nullptr);

private:
    NoHttp noHttp_; // declared before the wrappers: `http` may wrap it

public:
    EventLog events;
    RecordingAudio audio;
    RecordingLog log;
    RecordingStore store;
    RecordingUrl url;
    RecordingHttp http;
};

} // namespace bm::protocol
