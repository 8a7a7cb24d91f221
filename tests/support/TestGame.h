#pragma once
// The game on a virtual clock for tests: real classes, a store in memory, recorded events,
// and the driver protocol for commands. The steps many tests share are here too.
#include "engine/runtime/engine.h"
#include "engine/services/ads_simulated.h"
#include "engine/services/memory_store.h"
#include "platform/host/GameHost.h"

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
    // With role classes of the test's own, on a content source the game keeps.
    TestGame(std::unique_ptr<ContentSource> source, const Registry& registry);
    ~TestGame();

    // One driver command; the answer parsed. Fails the test when the answer is not JSON.
    json cmd(const std::string& line);
    // A command that must answer ok:true.
    json ok(const std::string& line);

    Engine& engine() { return host_->engine(); }
    MemoryStore& store() { return store_; }
    // The simulated advertising network the game talks to.
    SimulatedAdNetwork& ads() { return host_->ads(); }
    protocol::EventLog& events() { return host_->events(); }
    // Events of one type taken since the last call (all others are dropped).
    json take(const std::string& type = "");

    // Whether the object the selector names is shown, as the driver's `shown` answers: its
    // own flag, and visible (it and all its parents shown).
    bool shown(const std::string& object);
    bool visible(const std::string& object);
    // The current view's panel, as the driver's `view` answers.
    std::string view();
    // A gimmick flag, as the progress store answers it.
    bool flag(const std::string& name);
    // A label's or input field's text.
    std::string text(const std::string& object);

private:
    void init(const ContentSource& source, const Registry* registry);
    DeviceFacts device_{"TestPhone", "TestOS 1.0", "1.0.0", "Japanese", false, false};
    std::unique_ptr<ContentSource> ownSource_;
    MemoryStore store_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<host::GameHost> host_;
};

inline bool shown(TestGame& g, const std::string& object) { return g.shown(object); }
inline bool flag(TestGame& g, const std::string& name) { return g.flag(name); }

// The main scene in play: loaded, the opening marked over, and loaded again, so that the
// first-entry card no longer covers the rooms and the bar and the arrows are up.
void startPlay(TestGame& g);

// How many times the progress record was written to the store since the last take of
// store events.
int storeWrites(TestGame& g);

} // namespace bm::test
