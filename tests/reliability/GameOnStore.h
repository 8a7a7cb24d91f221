#pragma once
// The real game on the virtual clock, like TestGame, but on a store the test chooses (a file
// store on a failing file layer, say) and on content the test may alter file by file.
#include "engine/runtime/engine.h"
#include "platform/host/GameHost.h"
#include "tests/support/OverlayContent.h"

#include <memory>
#include <string>

namespace bm::reliability {

using test::OverlayContent;

class GameOnStore {
public:
    // Fails the test when the content does not load.
    GameOnStore(KeyValueStore& store, const ContentSource& source);
    // With the device facts the test gives (the model, say, as a hostile system reports it).
    GameOnStore(KeyValueStore& store, const DeviceFacts& device);
    explicit GameOnStore(KeyValueStore& store);
    ~GameOnStore();
    json cmd(const std::string& line); // null when the answer is not JSON
    json ok(const std::string& line);  // must answer ok:true
    Engine& engine() { return host_->engine(); }
    protocol::EventLog& events() { return host_->events(); }
    bool ready() const { return host_ != nullptr; }

private:
    void init(const ContentSource& source);
    KeyValueStore& store_;
    DeviceFacts device_{"TestPhone", "TestOS 1.0", "1.0.0", "Japanese", false, false};
    std::unique_ptr<ContentSource> ownSource_;
    std::unique_ptr<host::GameHost> host_;
};

} // namespace bm::reliability
