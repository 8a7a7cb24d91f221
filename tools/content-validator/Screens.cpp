#include "tools/content-validator/Screens.h"

#include "engine/runtime/engine.h"
#include "engine/scene/registry.h"
#include "game/driver_queries.h"
#include "tools/content-validator/EngineLoad.h"
#include "tools/content-validator/SceneTree.h"
#include "tools/content-validator/ScreenRules.h"
#include "tools/content-validator/Views.h"

namespace bm::validate {

namespace {
constexpr double kFrame = 1.0 / 60;

// Runs one of the game's driver commands; its error, or "".
std::string command(Engine& e, const std::string& name, const std::string& args) {
    auto& q = game::driverQueries();
    auto it = q.find(name);
    if (it == q.end()) return "no command " + name;
    auto r = it->second(e, args, [](const std::string& s) -> Expected<SceneObject*> {
        return Error{"no object " + s};
    });
    return r ? "" : r.error().message;
}

void frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.frame(kFrame);
}
} // namespace

ScreenMarks clueMarks(const SceneTree& scene) {
    ScreenMarks marks;
    for (const Node* n : scene.nodes())
        if (n->data.value("clue", false) == true) marks.clues.insert(n->path());
    return marks;
}

void checkScreens(const Content& content, const SceneTree& main, bool strict, Problems& out) {
    ScreenMarks marks = clueMarks(main);
    std::string error;
    auto quiet = QuietEngine::make(content, error);
    if (!quiet) return; // the load checks report it
    Engine& e = quiet->engine();
    if (!e.loadScene("SampleScene")) return;
    // Every room open, so that each view shows as a player in that room sees it.
    if (Behaviour* save = e.instance("savemanage")) {
        if (const OpInfo* op = save->classInfo().findOp("SetGimmickFlag"))
            for (const char* flag : {"stagesave1", "stagesave2", "stagesave3", "stagesave4"})
                if (auto i = op->enumDef->find(flag)) e.call(*save, *op, OpArg::ofInt(*i));
    }
    if (!e.loadScene("SampleScene")) return;
    frames(e, 30);
    std::set<std::string> seen;
    std::vector<std::string> views;
    Problems ignored; // a missing canvas is reported by the views' own checks
    if (const Node* canvas = roomCanvas(main, ignored))
        for (auto& v : canvas->children) views.push_back(v->name);
    for (const std::string& v : views) {
        if (!command(e, "goto", v).empty()) continue; // not a view of the plan
        frames(e, 60);
        checkScreen(e, marks, v, strict, out, seen);
    }
}

} // namespace bm::validate
