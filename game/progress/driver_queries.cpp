/*
 * Answers the driver query "flags" with the live record of the scene's savemanage, as three JSON
 * arrays of booleans.
 */
#include "engine/runtime/engine.h"
#include "game/driver_queries.h"
#include "game/progress/savemanage.h"

namespace bm::game {

namespace {
json boolArray(const auto& a) {
    json out = json::array();
    for (bool b : a) out.push_back(b);
    return out;
}

Expected<json> flags(Engine& e, const std::string&, const ObjectResolver&) {
    auto* s = e.instance<savemanage>();
    // Without a store the query fails rather than report every flag as false.
    if (!s) return Error{"no progress store in this scene"};
    json r = json::object();
    r["getItems"] = boolArray(s->saveData().getItems);
    r["useItem"] = boolArray(s->saveData().useItem);
    r["gimmick"] = boolArray(s->saveData().gimmick);
    return r;
}

} // namespace

void addProgressQueries(DriverQueries& q) { q["flags"] = flags; }

} // namespace bm::game
