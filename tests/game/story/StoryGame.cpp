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
    void Bleak() { engine().log().line("banner destroyed"); }
};

const Registry& storyRegistry() {
    static const Registry r = [] {
        Registry reg;
        game::registerAllClasses(reg);
        registerClass<BannerProbe>(reg, game::GoogleMobileAdsDemoScript::kClass)
            .singleton() // as the class it stands in for
            .op("yobidasi", &BannerProbe::yobidasi)
            .op("Bleak", &BannerProbe::Bleak);
        return reg;
    }();
    return r;
}
} // namespace

Expected<std::string> OverlayContent::read(const std::string& path) const {
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    return base_.read(path);
}

StoryGame::StoryGame() : StoryGame(std::map<std::string, std::string>{}) {}

StoryGame::StoryGame(std::map<std::string, std::string> files) {
    source_.files = std::move(files);
    auto c = Content::load(source_);
    if (!c) {
        ADD_FAILURE() << "content: " << c.error().message;
        return;
    }
    content_ = std::move(*c);
    auto settings = Settings::load(content_->settingsText(), content_->settingsFile(), std::nullopt, "");
    EXPECT_TRUE(settings.ok());
    EngineServices s = recording_.services(DeviceFacts{"TestPhone", "TestOS 1.0", "1.0.0", "Japanese", false, false}, settings ? *settings : Settings{}, [] { return 1.8e9; });
    engine_ = std::make_unique<Engine>(storyRegistry(), *content_, std::move(s));
    recording_.attach(*engine_);
    recording_.recordSceneRequests(*engine_);
    session_ = std::make_unique<protocol::DriverSession>(*engine_, recording_.events, recording_.audio, store_);
}

StoryGame::~StoryGame() = default;

json StoryGame::cmd(const std::string& line) {
    if (!session_) return json();
    std::string answer = session_->handle(line);
    auto parsed = parseJson(answer, "answer");
    EXPECT_TRUE(parsed.ok()) << line << " -> " << answer;
    return parsed ? *parsed : json();
}

json StoryGame::ok(const std::string& line) {
    json r = cmd(line);
    EXPECT_EQ(r.value("ok", false), true) << line << " -> " << r.dump();
    return r;
}

json StoryGame::take(const std::string& type) {
    json all = recording_.events.take();
    if (type.empty()) return all;
    json out = json::array();
    for (auto& e : all)
        if (e.value("type", "") == type) out.push_back(e);
    return out;
}

void StoryGame::runUntil(double seconds) {
    // Frame times are summed in floating point; a step due at t runs in the frame that
    // reaches t within this tolerance.
    while (engine_->sceneTime() < seconds - 1e-6) engine_->frame(1.0 / 60);
}

bool StoryGame::shown(const std::string& object) { return ok("shown " + object).value("shown", false); }

std::string StoryGame::view() { return ok("view").value("panel", ""); }

bool StoryGame::flag(const std::string& name) {
    return ok("call savemanage GetGimmickFlag " + name).value("result", false);
}

std::string StoryGame::text(const std::string& object) { return ok("text " + object).value("text", ""); }

json audioBoardNode() {
    json roles = json::object();
    for (int n = 1; n <= 32; ++n) roles["sound" + std::to_string(n)] = "se" + std::to_string(n);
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

std::map<std::string, std::string> stageScene(const std::string& cls, const std::vector<std::string>& fields,
                                              const std::vector<std::string>& hidden, json extra, json refs) {
    json stage = json::array();
    json role = json::object();
    for (auto& f : fields) {
        json o = {{"name", f}};
        if (std::find(hidden.begin(), hidden.end(), f) != hidden.end()) o["shown"] = false;
        stage.push_back(o);
        role[f] = "#" + f;
    }
    for (auto& o : extra) {
        stage.push_back(o);
        role[o["name"].get<std::string>()] = "#" + o["name"].get<std::string>();
    }
    for (auto& [k, v] : refs.items()) role[k] = v;
    json roles = json::object();
    roles[cls] = role;
    stage.push_back({{"name", "Director"}, {"roles", roles}});
    json scene = {{"objects", json::array({
        {{"name", "savemanage"}, {"roles", {{"savemanage", json::object()}}}},
        {{"name", "GoogleMobileAdsDemoScript"}, {"roles", {{"GoogleMobileAdsDemoScript", json::object()}}}},
        audioBoardNode(),
        {{"name", "Rooms"}, {"canvas", {{"mode", "camera"}}},
         {"children", {{{"name", "RoomCanvas"}, {"roles", {{"aPanelChanger", json::object()}}}}}}},
        {{"name", "Stage"}, {"canvas", {{"mode", "overlay"}}}, {"children", stage}}})}};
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
    m["sounds"] = game && game->contains("sounds") ? (*game)["sounds"] : json("sounds.json");
    m["settings"] = "settings.json";
    return m.dump();
}

} // namespace bm::test
