#include "engine/runtime/engine.h"
#include "game/driver_queries.h"
#include "game/hints/Messagepanel.h"
#include "game/progress/savemanage.h"

namespace bm::game {

namespace {
// hint: the current hint step and whether its hint has been shown (its step flag is set).
Expected<json> hint(Engine& e, const std::string&, const ObjectResolver&) {
    auto* m = e.instance<Messagepanel>();
    if (!m) return Error{"no hint panel in this scene"};
    const HintStep* step = m->currentStep();
    if (!step) return Error{"the hint panel has no hint steps"};
    auto* store = e.instance<savemanage>();
    json r = json::object();
    r["step"] = step->number;
    r["shown"] = store && store->GetGimmickFlag(step->flag());
    return r;
}
} // namespace

void addHintQueries(DriverQueries& q) { q["hint"] = hint; }

} // namespace bm::game
