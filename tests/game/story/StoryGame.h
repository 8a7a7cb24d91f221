#pragma once
// The real game classes on a virtual clock, as TestGame runs them, with two additions the
// story tests need: small fixture scenes laid over the game's content, and a banner holder
// that notes every removal of the banner as a log line ("banner destroyed").
#include "engine/core/json.h"
#include "tests/support/MapContent.h"
#include "tests/support/OverlayContent.h"
#include "tests/support/TestGame.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bm::test {

class StoryGame : public TestGame {
public:
    // With the game's own content.
    StoryGame();
    // With fixture files laid over it (a fixture manifest.json replaces the game's).
    explicit StoryGame(std::map<std::string, std::string> files);

    // Runs frames until the first frame at or after `seconds` of scene time.
    void runUntil(double seconds);
};

// The AUDIO board with its 32 effects, both musics and the text sound, as a scene node.
json audioBoardNode();
// A main-scene fixture "Story" (and an "End" scene): progress store, banner holder, sound
// board, room canvas, and under the overlay "Stage" one plain object per field of `cls`
// plus `extra` objects; the role object "Director" names them all, and the fields of
// `refs` as given. `hidden` start hidden.
std::map<std::string, std::string> stageScene(const std::string& cls,
                                              const std::vector<std::string>& fields,
                                              const std::vector<std::string>& hidden,
                                              json extra = json::array(), json refs = json::object());

// A manifest naming the given scenes (files "scenes/<name>.json") and the game's sounds.
std::string fixtureManifest(const std::vector<std::string>& scenes);

} // namespace bm::test
