#pragma once
// The outside world of a game whose every effect is noted in one event log: the store, sound,
// log and links wrapped for recording. The driver, the screenshot tool, the tests and the
// fuzz targets all run the engine on it.
#include "engine/runtime/engine.h"
#include "platform/protocol/Recording.h"

#include <functional>

namespace bm::protocol {

class RecordingServices {
public:
    // store: the real store under the recording wrapper.
    explicit RecordingServices(KeyValueStore& store)
        : audio(events, nullptr), log(events, nullptr), store(events, store), url(events, nullptr) {}
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    // The engine's services: these four, with the device, the settings and the clock given.
    EngineServices services(const DeviceFacts& device, const Settings& settings, std::function<double()> wallClock);
    // Once the engine is made: events carry its scene time.
    void attach(Engine& engine);
    // Scene loads the game asks for are noted as events too.
    void recordSceneRequests(Engine& engine);

    EventLog events;
    RecordingAudio audio;
    RecordingLog log;
    RecordingStore store;
    RecordingUrl url;
};

} // namespace bm::protocol
