/*
 * Compares the room canvas of a scene tree with the game's navigation and item tables and with the
 * plan, and adds the mismatches to a problem list. roomCanvas has to run first, because the other
 * checks take the node it returns; the two that read bindings compare a binding's target with that
 * pointer. viewOf ties an object to its view, and the pick-up and reach checks build their maps
 * from it. The reach check turns buttons into a graph and walks it from the start view, while the
 * command check looks for commands left unbound. The plan supplies the accepted exceptions.
 */
#include "tools/content-validator/RoomChecks.h"

#include "game/navigation/Panel.h"
#include "game/navigation/aPanelChanger_commands.h"
#include "game/progress/ItemType.h"

#include <cmath>
#include <deque>
#include <set>

namespace bm::validate {

using game::Panel;

namespace {
// Kinds from 34 up are not asked for a pick-up. checkPickups indexes the enum's members directly,
// so there must be at least this many.
constexpr int kUsedKinds = 34; // the kinds 0 to 33 are the game's items
const char* kStart = "Panel0";
// checkReach accepts this view as unreached without a reason in the plan.
const char* kNeverShown = "next6";

// Names a place for problems when no canvas was found: the file of the first top-level object, or
// the scene's name when the scene is empty.
std::string sceneFile(const SceneTree& s) { return s.root().children.empty() ? s.name() : s.root().children[0]->file; }
} // namespace

const Node* roomCanvas(const SceneTree& scene, Problems& out) {
    std::string why;
    const Node* c = scene.resolve(scene.root(), "#RoomCanvas", why);
    if (!c) {
        out.add(sceneFile(scene), "RoomCanvas", "", "the room canvas: " + why);
        return nullptr;
    }
    // An absent roles member reads as an empty object and so leads to the same report as a missing
    // aPanelChanger. The canvas is returned either way, so that the other checks can still run.
    const json& roles = c->data.value("roles", json::object());
    if (!roles.is_object() || !roles.contains("aPanelChanger"))
        out.add(c->file, c->path(), "roles", "the room canvas has no aPanelChanger");
    return c;
}

// The object itself counts, so a view yields its own name, while the canvas and anything outside
// it yield "". For Panel0/Box/Key under the canvas, Key climbs through Box to Panel0. A null
// canvas also gives "", because the loop ends before a null parent is compared.
std::string viewOf(const Node& n, const Node* canvas) {
    for (const Node* o = &n; o && o->parent; o = o->parent)
        if (o->parent == canvas) return o->name;
    return "";
}

// Views must be direct children of the canvas; one nested deeper counts as missing.
void checkViews(const SceneTree& scene, const Node& canvas, Problems& out) {
    const EnumDef& panels = game::panelEnum();
    for (int i = 0; i < game::kPanelCount; ++i) {
        const std::string& name = panels.members[static_cast<std::size_t>(i)];
        std::vector<const Node*> found;
        for (auto& c : canvas.children)
            if (c->name == name) found.push_back(c.get());
        if (found.empty()) {
            out.add(canvas.file, canvas.path() + "/" + name, "", "view " + name + " is missing from the room canvas");
            continue;
        }
        // Duplicates are reported at the second one, and the position test below looks at the
        // first alone.
        if (found.size() > 1) out.add(found[1]->file, found[1]->path(), "", "view " + name + " appears " + std::to_string(found.size()) + " times");
        auto pos = game::viewPosition(i);
        const Node& v = *found[0];
        const json& r = v.data.value("rect", json());
        // A view stands at the negated viewPosition, so rect and position add up to about zero.
        // For a position of 100, a rect x of -100.4 leaves 0.4 and passes, while -100.5 leaves 0.5
        // and fails. The rect needs four entries, but its size is not compared.
        bool at = pos && r.is_array() && r.size() == 4 && r[0].is_number() && r[1].is_number() &&
                  std::abs(r[0].get<double>() + pos->x) < 0.5 && std::abs(r[1].get<double>() + pos->y) < 0.5;
        // Without a viewPosition there is nothing to compare with, so nothing is reported.
        if (!at && pos) {
            json want = json::array({-pos->x, -pos->y});
            std::string msg = "view " + name + " must stand at " + want.dump() + " on the room canvas, has ";
            msg += r.is_null() ? std::string("no rect") : r.dump();
            out.add(v.file, v.path(), "rect", msg);
        }
    }
    (void)scene;
}

void checkPickups(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out) {
    const EnumDef& kinds = game::itemTypeEnum();
    std::map<std::string, std::vector<std::string>> placed; // kind -> views
    for (const Node* n : scene.nodes()) {
        const json& roles = n->data.value("roles", json::object());
        if (!roles.is_object() || !roles.contains("Pickupobj")) continue;
        auto t = asString(roles["Pickupobj"].value("type", json()));
        // A pick-up outside the views is stored with "", so its kind still counts as placed.
        if (t) placed[*t].push_back(viewOf(*n, &canvas));
    }
    std::string file = plan.file.empty() ? "MAP.md" : plan.file;
    for (int k = 0; k < kUsedKinds; ++k) {
        const std::string& kind = kinds.members[static_cast<std::size_t>(k)];
        auto views = placed.find(kind);
        auto planned = plan.pickupView.find(kind);
        bool reason = plan.pickupReason.count(kind) != 0;
        if (views == placed.end()) {
            // The reason excuses a missing pick-up only; one that is placed is still compared with
            // the planned view.
            if (reason) continue;
            if (planned != plan.pickupView.end())
                out.add(file, kind, "", "kind " + std::to_string(k) + " " + kind + ": no Pickupobj in SampleScene (the plan puts it in " + planned->second + ")");
            else
                out.add(file, kind, "", "kind " + std::to_string(k) + " " + kind + ": no Pickupobj in SampleScene and the plan does not say how it comes");
            continue;
        }
        if (planned == plan.pickupView.end()) continue;
        // One pick-up in the planned view is enough, wherever others of the kind lie. The message
        // names just the first one found.
        bool inPlannedView = false;
        for (auto& v : views->second) inPlannedView |= v == planned->second;
        if (!inPlannedView)
            out.add(file, kind, "", "kind " + std::to_string(k) + " " + kind + ": the Pickupobj lies in " +
                                        (views->second[0].empty() ? std::string("no view") : views->second[0]) +
                                        ", the plan puts it in " + planned->second);
    }
}

// Breadth-first search over the views. Navigation commands give fixed edges from the view that
// holds the button; arrow operations depend on the view being shown, so next works them out during
// the search. Whether a button is shown or active at the time is not considered.
void checkReach(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out) {
    const EnumDef& panels = game::panelEnum();
    std::map<std::string, std::set<std::string>> edges; // view -> views shown by its buttons
    std::set<std::string> everywhere;                    // targets of buttons outside the views
    // One flag for each ring, set by any button bound to that arrow operation, whichever view it
    // lies in. The step is then tried from every view the search visits.
    bool right[3] = {false, false, false}, left[3] = {false, false, false}, back = false;
    static const char* kRight[] = {"OnRightButton", "OnRightButton2", "OnRightButton3"};
    static const char* kLeft[] = {"OnLeftButton", "OnLeftButton2", "OnLeftButton3"};
    for (const Node* n : scene.nodes()) {
        if (!n->has("button")) continue;
        const json& b = n->data["button"];
        const json& list = b.is_object() ? b.value("bindings", json::array()) : b;
        if (!list.is_array()) continue;
        std::string view = viewOf(*n, &canvas);
        for (auto& bd : list) {
            if (!bd.is_object()) continue;
            std::string why;
            // No target means the button's own object, and a target that is not a string gives
            // null and is passed over. The reason in why is dropped, since this check does not
            // report unresolved references.
            const Node* target = bd.contains("target") ? (bd["target"].is_string() ? scene.resolve(*n, bd["target"].get<std::string>(), why) : nullptr) : n;
            if (target != &canvas) continue;
            std::string op = asString(bd.value("op", json())).value_or("");
            for (int r = 0; r < 3; ++r) {
                right[r] |= op == kRight[r];
                left[r] |= op == kLeft[r];
            }
            back |= op == "OnBackButton";
            if (const auto* cmd = game::findNavigationCommand(op)) {
                std::string to = panels.nameOf(static_cast<int>(cmd->target));
                // A button outside the views is taken as usable from all of them, so its target
                // becomes an edge from each.
                if (view.empty()) everywhere.insert(to);
                else edges[view].insert(to);
            }
        }
    }
    // The order must match kRight and kLeft: index 0 pairs First with OnRightButton and
    // OnLeftButton, index 2 pairs Last with OnRightButton3 and OnLeftButton3.
    const game::Ring rings[] = {game::Ring::First, game::Ring::Second, game::Ring::Last};
    auto next = [&](const std::string& from) {
        std::set<std::string> out = everywhere;
        if (auto it = edges.find(from); it != edges.end()) out.insert(it->second.begin(), it->second.end());
        auto p = panels.find(from);
        // A name the panel enum does not know has no ring or back step, and the cast below needs a
        // known one.
        if (!p) return out;
        Panel panel = static_cast<Panel>(*p);
        for (int r = 0; r < 3; ++r) {
            if (right[r])
                if (auto s = game::ringStep(rings[r], panel, true)) out.insert(panels.nameOf(static_cast<int>(*s)));
            if (left[r])
                if (auto s = game::ringStep(rings[r], panel, false)) out.insert(panels.nameOf(static_cast<int>(*s)));
        }
        if (back && !game::isWallView(*p))
            if (auto e = game::backTarget(panel)) out.insert(panels.nameOf(static_cast<int>(e->to)));
        return out;
    };
    std::set<std::string> seen{kStart};
    std::deque<std::string> todo{kStart};
    while (!todo.empty()) {
        std::string v = todo.front();
        todo.pop_front();
        // insert tells whether the view is new, so each is queued once and the search ends even
        // when two views lead back to each other.
        for (auto& w : next(v))
            if (seen.insert(w).second) todo.push_back(w);
    }
    for (int i = 0; i < game::kPanelCount; ++i) {
        const std::string& name = panels.members[static_cast<std::size_t>(i)];
        // The plan's list works both ways: it excuses a view the search missed and draws a warning
        // for one it found.
        bool listed = plan.unreachedViews.count(name) != 0;
        if (seen.count(name)) {
            if (listed) out.warn(plan.file, name, "", "view " + name + " is listed as not reached by buttons, but buttons reach it from " + kStart);
            continue;
        }
        if (name == kNeverShown || listed) continue;
        // The view may be missing from the canvas altogether; then the canvas's file stands in.
        const Node* v = canvas.child(name);
        out.add(v ? v->file : canvas.file, canvas.path() + "/" + name, "", "view " + name + " is not reached from " + std::string(kStart) + " through buttons (and the plan gives no reason)");
    }
}

} // namespace bm::validate

namespace bm::validate {

// Gathers the operations bound to the canvas, from buttons and from the events of animator states,
// then looks up each navigation command by its exact name. A binding is enough: whether its button
// can be reached is left to checkReach.
void checkCommandsBound(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out) {
    std::set<std::string> bound;
    auto collect = [&](const Node& n, const json& list) {
        if (!list.is_array()) return;
        for (auto& bd : list) {
            if (!bd.is_object() || !bd.contains("op") || !bd["op"].is_string()) continue;
            std::string why;
            // Without a string target the binding acts on its own object, so it counts only when
            // that object is the canvas.
            const Node* target = bd.contains("target") && bd["target"].is_string() ? scene.resolve(n, bd["target"].get<std::string>(), why) : &n;
            if (target == &canvas) bound.insert(bd["op"].get<std::string>());
        }
    };
    for (const Node* n : scene.nodes()) {
        if (n->has("button")) {
            const json& b = n->data["button"];
            collect(*n, b.is_object() ? b.value("bindings", json::array()) : b);
        }
        if (n->has("animator") && n->data["animator"].is_object())
            for (auto& s : n->data["animator"].value("states", json::array()))
                if (s.is_object()) collect(*n, s.value("events", json::array()));
    }
    // A row of the Commands table excuses a command without a button only when it says that
    // something else runs it, or that nothing does on purpose.
    auto excused = [&](const std::string& name) {
        auto it = plan.commands.find(name);
        if (it == plan.commands.end()) return false;
        // A plain, case-sensitive search: a row "run by the intro" excuses its command, while "Run
        // by the intro" does not.
        for (const char* word : {"story", "no button", "run by", "nothing"})
            if (it->second.find(word) != std::string::npos) return true;
        return false;
    };
    for (const auto& cmd : game::navigationCommands()) {
        if (bound.count(cmd.name) || excused(cmd.name)) continue;
        out.add(canvas.file, canvas.path(), "roles.aPanelChanger",
                "navigation command " + cmd.name + " is bound to no button and the plan's Commands table does not say what runs it instead");
    }
}

} // namespace bm::validate
