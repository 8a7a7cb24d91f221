/*
 * Matches the pick-ups found in the scene with the plan, kind by kind. A first pass maps each kind
 * name to the views its pick-ups lie in; a second goes through the used kinds and reports one that
 * is neither placed nor explained, or that lies in another view than the planned one. Problems are
 * filed under the plan, with the kind's name as the path.
 */
#include "tools/content-validator/Pickups.h"

#include "game/progress/ItemType.h"
#include "tools/content-validator/Views.h"

#include <map>
#include <vector>

namespace bm::validate {

namespace {
// Also the bound for indexing the enum's members below, so the enum must have at least this many.
constexpr int kUsedKinds = 34; // the kinds 0 to 33 are the game's items
} // namespace

void checkPickups(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out) {
    const EnumDef& kinds = game::itemTypeEnum();
    std::map<std::string, std::vector<std::string>> placed; // kind -> views
    for (const Node* n : scene.nodes()) {
        const json& roles = n->data.value("roles", json::object());
        if (!roles.is_object() || !roles.contains("Pickupobj")) continue;
        auto t = asString(roles["Pickupobj"].value("type", json()));
        // A pick-up outside the views is kept too, under an empty view name. An entry is made
        // together with its first view, so the list of a kind found in the map is never empty.
        if (t) placed[*t].push_back(viewOf(*n, &canvas));
    }
    std::string file = plan.file.empty() ? "MAP.md" : plan.file;
    for (int k = 0; k < kUsedKinds; ++k) {
        const std::string& kind = kinds.members[static_cast<std::size_t>(k)];
        auto views = placed.find(kind);
        auto planned = plan.pickupView.find(kind);
        bool reason = plan.pickupReason.count(kind) != 0;
        if (views == placed.end()) {
            // A reason in the plan settles a kind without a pick-up, before any planned view is
            // looked at.
            if (reason) continue;
            if (planned != plan.pickupView.end())
                out.add(file, kind, "",
                        "kind " + std::to_string(k) + " " + kind +
                            ": no Pickupobj in SampleScene (the plan puts it in " +
                            planned->second + ")");
            else
                out.add(file, kind, "",
                        "kind " + std::to_string(k) + " " + kind +
                            ": no Pickupobj in SampleScene and the plan does not say how it comes");
            continue;
        }
        // A placed kind for which the plan names no view passes, wherever it lies.
        if (planned == plan.pickupView.end()) continue;
        bool inPlannedView = false;
        // One match is enough: with pick-ups in two views and the plan naming the second, nothing
        // is reported. When none matches, the message names just the first view found.
        for (auto& v : views->second) inPlannedView |= v == planned->second;
        if (!inPlannedView)
            out.add(file, kind, "",
                    "kind " + std::to_string(k) + " " + kind + ": the Pickupobj lies in " +
                        (views->second[0].empty() ? std::string("no view") : views->second[0]) +
                        ", the plan puts it in " + planned->second);
    }
}

} // namespace bm::validate
