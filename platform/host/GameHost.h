#pragma once
// The game put together, the one way every front end, test and tool does it: the content and
// its settings, the recording services around the front end's own back ends, the simulated ad
// network, the engine on the role classes, and the driver's command session on it.
#include "engine/core/expected.h"
#include "engine/runtime/engine.h"
#include "engine/services/ads_simulated.h"
#include "platform/protocol/DriverSession.h"
#include "platform/protocol/RecordingServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bm::host {

// What a front end brings. The store is required; an unset back end is silence, no log,
// links not opened, requests that fail to connect.
struct GameParts {
    KeyValueStore* store = nullptr;
    const Registry* registry = nullptr; // unset: the game's own classes
    DeviceFacts device;
    std::function<double()> wallClock; // seconds since 1970 (UTC)
    std::optional<Settings> settings;  // unset: the content's own settings
    AudioBackend* audio = nullptr;
    Log* log = nullptr;
    UrlOpener* url = nullptr;
    HttpClient* http = nullptr;
    // Hears each scene load the game asks for, before it is noted as an event.
    std::function<void(const SceneRequest&)> onSceneRequest;
};

class GameHost {
public:
    // On content that outlives the host. The error names what is wrong ("settings: …",
    // "ads: …").
    static Expected<std::unique_ptr<GameHost>> open(const Content& content, GameParts parts);
    // Loads the content from the source first ("content: …" when it does not load); the
    // source must outlive the host.
    static Expected<std::unique_ptr<GameHost>> load(const ContentSource& source, GameParts parts);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Engine& engine() { return *engine_; }
    const Content& content() const { return content_; }
    // One driver command, answered with one line of JSON.
    std::string handle(const std::string& line) { return session_->handle(line); }
    bool quitRequested() const { return session_->quitRequested(); }
    protocol::EventLog& events() { return recording_.events; }
    SimulatedAdNetwork& ads() { return ads_; }
    // The store under the recording wrapper.
    KeyValueStore& store() { return store_; }

private:
    static Expected<std::unique_ptr<GameHost>> make(const Content& content,
                                                    std::unique_ptr<Content> owned, GameParts parts);
    GameHost(const Content& content, std::unique_ptr<Content> owned, KeyValueStore& store,
             const protocol::InnerServices& inner, const SimulatedAdConfig& ads);
    std::unique_ptr<Content> owned_;
    const Content& content_;
    KeyValueStore& store_;
    protocol::RecordingServices recording_;
    SimulatedAdNetwork ads_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<protocol::DriverSession> session_;
};

} // namespace bm::host
