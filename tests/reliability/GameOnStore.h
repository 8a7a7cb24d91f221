#pragma once
// The real game on the virtual clock, like TestGame, but on a store the test chooses (a file
// store on a failing file layer, say) and on content the test may alter file by file.
#include "engine/runtime/engine.h"
#include "platform/protocol/DriverSession.h"
#include "platform/protocol/RecordingServices.h"

#include <map>
#include <memory>
#include <string>

namespace bm::reliability {

// The game's content directory with some files replaced by the test's texts.
class OverlayContent : public ContentSource {
public:
    explicit OverlayContent(std::string root);
    ~OverlayContent() override;
    Expected<std::string> read(const std::string& path) const override;
    std::map<std::string, std::string> replaced;

private:
    std::unique_ptr<ContentSource> base_;
};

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
    Engine& engine() { return *engine_; }
    protocol::EventLog& events() { return recording_.events; }
    bool ready() const { return session_ != nullptr; }

private:
    void init(const ContentSource& source);
    KeyValueStore& store_;
    DeviceFacts device_{"TestPhone", "TestOS 1.0", "1.0.0", "Japanese", false, false};
    std::unique_ptr<ContentSource> ownSource_;
    std::unique_ptr<Content> content_;
    protocol::RecordingServices recording_{store_};
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<protocol::DriverSession> session_;
};

} // namespace bm::reliability
