/*
 * Runs the real engine over the given scenes and records what each load says. QuietEngine::make
 * reads the settings and wires the engine to services that keep nothing outside the process;
 * loadWithEngine then takes the scenes through that one engine in order.
 */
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

struct QuietEngine::Services {
    MemoryStore store;
    NullAudio audio;
    QuietLog log;
    NoUrls url;
};

QuietEngine::QuietEngine() : services_(std::make_unique<Services>()) {}
// Defined here because the header only declares Services, and unique_ptr needs the complete type
// to delete it.
QuietEngine::~QuietEngine() = default;

std::unique_ptr<QuietEngine> QuietEngine::make(const Content& content, std::string& error) {
    std::unique_ptr<QuietEngine> q(new QuietEngine());
    EngineServices s;
    // The engine gets bare pointers into services_, which is declared before engine_ and so is
    // destroyed after it. Swapping the two members would leave the engine with dangling pointers
    // while it shuts down.
    s.store = &q->services_->store;
    s.audio = &q->services_->audio;
    s.log = &q->services_->log;
    s.url = &q->services_->url;
    s.device = DeviceFacts{"Validator", "none", "0", "Japanese", false, false};
    auto settings = Settings::load(content.settingsText(), content.settingsFile(), std::nullopt, "");
    if (!settings) {
        error = settings.error().message;
        return nullptr;
    }
    s.settings = *settings;
    s.wallClock = [] { return 1.8e9; };
    q->engine_ = std::make_unique<Engine>(game::classRegistry(), content, std::move(s));
    return q;
}

std::vector<LoadResult> loadWithEngine(const Content& content,
                                       const std::vector<std::string>& scenes) {
    std::vector<LoadResult> out;
    std::string error;
    auto quiet = QuietEngine::make(content, error);
    if (!quiet) {
        // Without settings there is no engine, so the result is this single entry and none for the
        // scenes.
        out.push_back({"settings", error});
        return out;
    }
    Engine& engine = quiet->engine();
    for (const std::string& name : scenes) {
        auto st = engine.loadScene(name);
        out.push_back({name, st ? "" : st.error().message});
        // Templates are built while the main scene is the one just loaded, before the loop moves
        // on to another name.
        if (!st || name != "SampleScene") continue;
        for (auto& [t, _] : content.templates()) {
            auto tree = engine.buildTemplate(t);
            out.push_back({"template " + t, tree ? "" : tree.error().message});
        }
    }
    return out;
}

} // namespace bm::validate
