/*
 * Gives an engine the recording wrappers and ties its scene time and scene requests to the one
 * event log.
 */
#include "platform/protocol/RecordingServices.h"

namespace bm::protocol {

EngineServices RecordingServices::services(const DeviceFacts& device, const Settings& settings,
                                           std::function<double()> wallClock) {
    EngineServices s;
    // The engine gets pointers to this object's members, so this object must outlive their use.
    s.store = &store;
    s.audio = &audio;
    s.log = &log;
    s.url = &url;
    s.http = &http;
    s.device = device;
    s.settings = settings;
    s.wallClock = std::move(wallClock);
    return s;
}

void RecordingServices::attach(Engine& engine) {
    events.now = [&engine] { return engine.sceneTime(); };
}

void RecordingServices::recordSceneRequests(Engine& engine,
                                            std::function<void(const SceneRequest&)> first) {
    engine.onSceneRequest = [this, first = std::move(first)](const SceneRequest& r) {
        // Runs before the event is added, so whatever `first` logs stands ahead of the scene
        // event.
        if (first) first(r);
        json e = json::object();
        e["type"] = "scene";
        e["name"] = r.name;
        e["async"] = r.async;
        events.add(std::move(e));
    };
}

} // namespace bm::protocol
