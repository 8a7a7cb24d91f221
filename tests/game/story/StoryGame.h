#pragma once
// The real game classes on a virtual clock, as TestGame runs them, with two additions the
// story tests need: small fixture scenes laid over the game's content, and a banner holder
// that notes every removal of the banner as a log line ("banner destroyed").
#include "engine/runtime/engine.h"
#include "engine/services/memory_store.h"
#include "platform/native/DirectoryContent.h"
#include "platform/protocol/DriverSession.h"
#include "platform/protocol/RecordingServices.h"
#include "tests/support/MapContent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bm::test {

// Fixture files first, then the game's content directory.
class OverlayContent : public ContentSource {
public:
    std::map<std::string, std::string> files;
    Expected<std::string> read(const std::string& path) const override;

private:
    native::DirectoryContent base_{BM_CONTENT_DIR};
};

class StoryGame {
public:
    // With the game's own content.
    StoryGame();
    // With fixture files laid over it (a fixture manifest.json replaces the game's).
    explicit StoryGame(std::map<std::string, std::string> files);
    ~StoryGame();

    json cmd(const std::string& line);
    json ok(const std::string& line);
    json take(const std::string& type = "");
    Engine& engine() { return *engine_; }
    MemoryStore& store() { return store_; }

    // Runs frames until the first frame at or after `seconds` of scene time.
    void runUntil(double seconds);
    bool shown(const std::string& object);
    std::string view();
    bool flag(const std::string& name);
    std::string text(const std::string& object);

private:
    OverlayContent source_;
    std::unique_ptr<Content> content_;
    MemoryStore store_;
    protocol::RecordingServices recording_{store_};
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<protocol::DriverSession> session_;
};

// The AUDIO board with its 32 effects, both musics and the text sound, as a scene node.
json audioBoardNode();
// A main-scene fixture "Story" (and an "End" scene): progress store, banner holder, sound
// board, room canvas, and under the overlay "Stage" one plain object per field of `cls`
// plus `extra` objects; the role object "Director" names them all, and the fields of
// `refs` as given. `hidden` start hidden.
std::map<std::string, std::string> stageScene(const std::string& cls, const std::vector<std::string>& fields,
                                              const std::vector<std::string>& hidden, json extra = json::array(),
                                              json refs = json::object());

// A manifest naming the given scenes (files "scenes/<name>.json") and the game's sounds.
std::string fixtureManifest(const std::vector<std::string>& scenes);

} // namespace bm::test
