/*
 * Puts the game under test for story scenes: a registry in which a logging probe stands in for the
 * banner holder, and content in which fixture files take precedence over the game's. A test builds
 * a file map with stageScene, or with its own scene and fixtureManifest, passes it to StoryGame,
 * loads a scene by command and moves time on with runUntil. The registry is shared by all
 * StoryGame objects in the process, while each gets its own content source.
 */
#include "tests/game/story/StoryGame.h"

#include "engine/scene/registry.h"
#include "game/classes.h"
#include "game/services/GoogleMobileAdsDemoScript.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace bm::test {

namespace {
// The banner holder with a removal that leaves a trace in the log.
class BannerProbe : public game::GoogleMobileAdsDemoScript {
public:
    // Only logs the line. runTimeline compares this exact text to find removals, so the two must
    // change together.
    void Bleak() { engine().log().line("banner destroyed"); }
};

const Registry& storyRegistry() {
    static const Registry r = [] {
        Registry reg;
        game::registerAllClasses(reg);
        // Comes after registerAllClasses because it reuses a class name the game has registered
        // there.
        registerClass<BannerProbe>(reg, game::GoogleMobileAdsDemoScript::kClass)
            .singleton() // as the class it stands in for
            .op("yobidasi", &BannerProbe::yobidasi)
            .op("Bleak", &BannerProbe::Bleak);
        return reg;
    }();
    return r;
}

// The fixture files over the game's content.
std::unique_ptr<ContentSource> overlaid(std::map<std::string, std::string> files) {
    auto source = std::make_unique<OverlayContent>();
    source->replaced = std::move(files);
    return source;
}
} // namespace

// An empty map replaces nothing. Its type is spelled out because bare braces could also stand for
// a default-built StoryGame.
StoryGame::StoryGame() : StoryGame(std::map<std::string, std::string>{}) {}

StoryGame::StoryGame(std::map<std::string, std::string> files)
    : TestGame(overlaid(std::move(files)), storyRegistry()) {}

// The argument is absolute scene time, not a duration, so a time already reached runs no frame.
// From 0, asking for 0.05 runs three frames even if their sum lands a hair below 0.05.
void StoryGame::runUntil(double seconds) {
    // Frame times are summed in floating point; a step due at t runs in the frame that
    // reaches t within this tolerance.
    while (engine().sceneTime() < seconds - 1e-6) engine().frame(1.0 / 60);
}

json audioBoardNode() {
    json roles = json::object();
    for (int n = 1; n <= 32; ++n) roles["sound" + std::to_string(n)] = "se" + std::to_string(n);
    // Two role fields lead to the same music object: bgm1 and BGMObject here, bgm2 and BGMObject2
    // likewise.
    roles["bgm1"] = "#BGMObject";
    roles["bgm2"] = "#BGMObject2";
    roles["charSE"] = "#charSE";
    roles["BGMObject"] = "#BGMObject";
    roles["BGMObject2"] = "#BGMObject2";
    roles["musichanteion"] = "#musichanteion";
    roles["sehanteion"] = "#sehanteion";
    json node = json::parse(R"({"name": "AUDIO", "sound": {"channel": "effects"}, "children": [
        {"name": "BGMObject", "shown": false, "sound": {"channel": "bgm1", "clip": "bgm1", "loop": true, "volume": 0.4, "playOnShow": true}},
        {"name": "BGMObject2", "shown": false, "sound": {"channel": "bgm2", "clip": "bgm2", "loop": true, "volume": 0.4, "playOnShow": true}},
        {"name": "charSE", "sound": {"channel": "charSE", "clip": "charse", "loop": true}},
        {"name": "musichanteion"}, {"name": "sehanteion"}]})");
    node["roles"] = json::object();
    node["roles"]["AUDIO"] = roles;
    return node;
}

std::map<std::string, std::string> stageScene(const std::string& cls,
                                              const std::vector<std::string>& fields,
                                              const std::vector<std::string>& hidden, json extra,
                                              json refs) {
    json stage = json::array();
    json role = json::object();
    for (auto& f : fields) {
        json o = {{"name", f}};
        // Applies to names in fields only; an entry of extra that should start hidden must carry
        // its own shown value.
        if (std::find(hidden.begin(), hidden.end(), f) != hidden.end()) o["shown"] = false;
        stage.push_back(o);
        role[f] = "#" + f;
    }
    for (auto& o : extra) {
        stage.push_back(o);
        role[o["name"].get<std::string>()] = "#" + o["name"].get<std::string>();
    }
    // Written last, so a key that is also a field or an extra object replaces the "#name" link
    // made above.
    for (auto& [k, v] : refs.items()) role[k] = v;
    json roles = json::object();
    roles[cls] = role;
    stage.push_back({{"name", "Director"}, {"roles", roles}});
    json scene = {
        {"objects",
         json::array({{{"name", "savemanage"}, {"roles", {{"savemanage", json::object()}}}},
                      {{"name", "GoogleMobileAdsDemoScript"},
                       {"roles", {{"GoogleMobileAdsDemoScript", json::object()}}}},
                      audioBoardNode(),
                      {{"name", "Rooms"},
                       {"canvas", {{"mode", "camera"}}},
                       {"children",
                        {{{"name", "RoomCanvas"}, {"roles", {{"aPanelChanger", json::object()}}}}}}},
                      {{"name", "Stage"}, {"canvas", {{"mode", "overlay"}}}, {"children", stage}}})}};
    // End holds a single mark, enough for a load of it to succeed and show up as a scene event.
    return {{"manifest.json", fixtureManifest({"Story", "End"})},
            {"scenes/Story.json", scene.dump()},
            {"scenes/End.json", R"({"objects": [{"name": "EndMark"}]})"}};
}

std::string fixtureManifest(const std::vector<std::string>& scenes) {
    json m = json::object();
    m["scenes"] = json::object();
    for (auto& s : scenes) m["scenes"][s] = "scenes/" + s + ".json";
    m["templates"] = json::array();
    // The game's own sound files, as its manifest lists them.
    std::ifstream in(std::string(BM_CONTENT_DIR) + "/manifest.json");
    std::stringstream text;
    text << in.rdbuf();
    auto game = parseJson(text.str(), "manifest.json");
    // If the game's manifest yields no JSON or has no sounds entry, the plain file name is used
    // instead.
    m["sounds"] = game && game->contains("sounds") ? (*game)["sounds"] : json("sounds.json");
    m["settings"] = "settings.json";
    return m.dump();
}

} // namespace bm::test
