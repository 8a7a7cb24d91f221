#pragma once
// The game on a virtual clock for tests: real classes, a store in memory, recorded events,
// and the driver protocol for commands.
#include "engine/runtime/engine.h"
#include "engine/services/ads_simulated.h"
#include "engine/services/memory_store.h"
#include "platform/protocol/DriverSession.h"
#include "platform/protocol/RecordingHttp.h"
#include "platform/protocol/RecordingServices.h"

#include <memory>
#include <string>

namespace bm::test {

// The content directory of the source tree.
std::string contentDir();

class TestGame {
public:
    // With the game's own content, or with a content source of the test's.
    TestGame();
    explicit TestGame(const ContentSource& source);
    // With the device facts the game is to see (the default is a test phone that is
    // neither Android nor iPhone).
    TestGame(const ContentSource& source, const DeviceFacts& device);
    ~TestGame();

    // One driver command; the answer parsed. Fails the test when the answer is not JSON.
    json cmd(const std::string& line);
    // A command that must answer ok:true.
    json ok(const std::string& line);

    Engine& engine() { return *engine_; }
    MemoryStore& store() { return store_; }
    // The simulated advertising network the game talks to.
    SimulatedAdNetwork& ads() { return *ads_; }
    protocol::EventLog& events() { return recording_.events; }
    // Events of one type taken since the last call (all others are dropped).
    json take(const std::string& type = "");
    // Whether the object the selector names is shown, as the driver's `shown` answers.
    bool shown(const std::string& object) { return ok("shown " + object)["shown"].get<bool>(); }

private:
    void init(const ContentSource& source);
    DeviceFacts device_{"TestPhone", "TestOS 1.0", "1.0.0", "Japanese", false, false};
    std::unique_ptr<ContentSource> ownSource_;
    std::unique_ptr<Content> content_;
    MemoryStore store_;
    protocol::RecordingServices recording_{store_};
    std::unique_ptr<SimulatedAdNetwork> ads_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<protocol::RecordingHttp> recHttp_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<protocol::DriverSession> session_;
};

inline bool shown(TestGame& g, const std::string& object) { return g.shown(object); }

} // namespace bm::test
