#include "tools/content-validator/EngineLoad.h"

#include "engine/runtime/engine.h"
#include "engine/services/memory_store.h"
#include "game/classes.h"

namespace bm::validate {

namespace {
struct QuietLog : Log {
    void line(const std::string&) override {}
};
struct NoUrls : UrlOpener {
    void open(const std::string&) override {}
};
} // namespace

std::vector<LoadResult> loadWithEngine(const Content& content, const std::vector<std::string>& scenes) {
    std::vector<LoadResult> out;
    MemoryStore store;
    NullAudio audio;
    QuietLog log;
    NoUrls url;
    EngineServices s;
    s.store = &store;
    s.audio = &audio;
    s.log = &log;
    s.url = &url;
    s.device = DeviceFacts{"Validator", "none", "0", "Japanese", false, false};
    auto settings = Settings::load(content.settingsText(), content.settingsFile(), std::nullopt, "");
    if (!settings) {
        out.push_back({"settings", settings.error().message});
        return out;
    }
    s.settings = *settings;
    s.wallClock = [] { return 1.8e9; };
    Engine engine(game::classRegistry(), content, std::move(s));
    for (const std::string& name : scenes) {
        auto st = engine.loadScene(name);
        out.push_back({name, st ? "" : st.error().message});
        if (!st || name != "SampleScene") continue;
        for (auto& [t, _] : content.templates()) {
            auto tree = engine.buildTemplate(t);
            out.push_back({"template " + t, tree ? "" : tree.error().message});
        }
    }
    return out;
}

} // namespace bm::validate
