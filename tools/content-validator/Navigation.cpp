/*
 * Compares what the buttons of a scene can do to its canvas with what the plan says. One check
 * turns the button bindings into a graph of views, walks it from the start view and holds the
 * views it met against the plan's list of unreached ones. The other gathers the operations that
 * buttons and animator events run on the canvas and looks for navigation commands among them. The
 * two share no state and can run in either order.
 */
#include "tools/content-validator/Navigation.h"

#include "game/navigation/Panel.h"
#include "game/navigation/aPanelChanger_commands.h"
#include "tools/content-validator/Views.h"

#include <deque>
#include <map>
#include <set>

namespace bm::validate {

using game::Panel;

namespace {
const char* kStart = "Panel0";
const char* kNeverShown = "next6";
} // namespace

// Works in three passes: collect what the buttons offer, walk the views breadth-first from kStart,
// then judge each panel of the enum by whether the walk met it.
void checkReach(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out) {
    const EnumDef& panels = game::panelEnum();
    std::map<std::string, std::set<std::string>> edges; // view -> views shown by its buttons
    std::set<std::string> everywhere;                   // targets of buttons outside the views
    bool right[3] = {false, false, false}, left[3] = {false, false, false}, back = false;
    static const char* kRight[] = {"OnRightButton", "OnRightButton2", "OnRightButton3"};
    static const char* kLeft[] = {"OnLeftButton", "OnLeftButton2", "OnLeftButton3"};
    for (const Node* n : scene.nodes()) {
        if (!n->has("button")) continue;
        const json& b = n->data["button"];
        // A button is either a bare list of bindings or an object holding them under "bindings".
        // The conditional yields a temporary, which the const reference keeps alive for the loop
        // below.
        const json& list = b.is_object() ? b.value("bindings", json::array()) : b;
        if (!list.is_array()) continue;
        std::string view = viewOf(*n, &canvas);
        for (auto& bd : list) {
            if (!bd.is_object()) continue;
            std::string why;
            // A binding without a target acts on the button's own object. A target that is not a
            // string or does not resolve gives null and is passed over, since null is never the
            // canvas.
            const Node* target = bd.contains("target")
                                     ? (bd["target"].is_string()
                                            ? scene.resolve(*n, bd["target"].get<std::string>(), why)
                                            : nullptr)
                                     : n;
            if (target != &canvas) continue;
            std::string op = asString(bd.value("op", json())).value_or("");
            // Arrows are recorded for the whole scene, not per view: one button bound to
            // "OnRightButton2" sets right[1], and the walk may then step right along the second
            // ring from any view on it.
            for (int r = 0; r < 3; ++r) {
                right[r] |= op == kRight[r];
                left[r] |= op == kLeft[r];
            }
            back |= op == "OnBackButton";
            if (const auto* cmd = game::findNavigationCommand(op)) {
                std::string to = panels.nameOf(static_cast<int>(cmd->target));
                // A button outside the views belongs to no single one, so its target counts as
                // reachable from wherever the walk stands.
                if (view.empty()) everywhere.insert(to);
                else
                    edges[view].insert(to);
            }
        }
    }
    const game::Ring rings[] = {game::Ring::First, game::Ring::Second, game::Ring::Last};
    // Gives the views one press away from a view: the shared targets, the view's own buttons, the
    // ring steps whose arrow exists, and the back arrow. A set drops the duplicates among them.
    auto next = [&](const std::string& from) {
        std::set<std::string> out = everywhere;
        if (auto it = edges.find(from); it != edges.end())
            out.insert(it->second.begin(), it->second.end());
        // A name the panel enum does not know has no place on a ring and no way back, so its
        // button targets are all it offers.
        auto p = panels.find(from);
        if (!p) return out;
        Panel panel = static_cast<Panel>(*p);
        for (int r = 0; r < 3; ++r) {
            if (right[r])
                if (auto s = game::ringStep(rings[r], panel, true))
                    out.insert(panels.nameOf(static_cast<int>(*s)));
            if (left[r])
                if (auto s = game::ringStep(rings[r], panel, false))
                    out.insert(panels.nameOf(static_cast<int>(*s)));
        }
        // A back button somewhere in the scene is not enough: wall views are left out, and the
        // others need an entry in the back table.
        if (back && !game::isWallView(*p))
            if (auto e = game::backTarget(panel))
                out.insert(panels.nameOf(static_cast<int>(e->to)));
        return out;
    };
    std::set<std::string> seen{kStart};
    std::deque<std::string> todo{kStart};
    while (!todo.empty()) {
        std::string v = todo.front();
        todo.pop_front();
        // A view is queued only when it is new to the set, which is what ends the walk, as the
        // rings lead back to where they began.
        for (auto& w : next(v))
            if (seen.insert(w).second) todo.push_back(w);
    }
    for (int i = 0; i < game::kPanelCount; ++i) {
        const std::string& name = panels.members[static_cast<std::size_t>(i)];
        bool listed = plan.unreachedViews.count(name) != 0;
        // A reached view that the plan still lists is merely a stale row, hence a warning. An
        // unreached one is an error unless the plan lists it or it is kNeverShown.
        if (seen.count(name)) {
            if (listed)
                out.warn(plan.file, name, "",
                         "view " + name +
                             " is listed as not reached by buttons, but buttons reach it from " +
                             kStart);
            continue;
        }
        if (name == kNeverShown || listed) continue;
        const Node* v = canvas.child(name);
        // The problem points at the view's own file when the canvas has that child, otherwise at
        // the canvas's file; the path is put together from the name in both cases.
        out.add(v ? v->file : canvas.file, canvas.path() + "/" + name, "",
                "view " + name + " is not reached from " + std::string(kStart) +
                    " through buttons (and the plan gives no reason)");
    }
}

void checkCommandsBound(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out) {
    std::set<std::string> bound;
    // Takes in each operation aimed at the canvas, navigation command or not; the loop over the
    // commands at the end picks out the names it needs.
    auto collect = [&](const Node& n, const json& list) {
        if (!list.is_array()) return;
        for (auto& bd : list) {
            if (!bd.is_object() || !bd.contains("op") || !bd["op"].is_string()) continue;
            std::string why;
            const Node* target = bd.contains("target") && bd["target"].is_string()
                                     ? scene.resolve(n, bd["target"].get<std::string>(), why)
                                     : &n;
            if (target == &canvas) bound.insert(bd["op"].get<std::string>());
        }
    };
    for (const Node* n : scene.nodes()) {
        if (n->has("button")) {
            const json& b = n->data["button"];
            collect(*n, b.is_object() ? b.value("bindings", json::array()) : b);
        }
        // Events of animation states count as well as buttons, so a command that an animation runs
        // is not reported.
        if (n->has("animator") && n->data["animator"].is_object())
            for (auto& s : n->data["animator"].value("states", json::array()))
                if (s.is_object()) collect(*n, s.value("events", json::array()));
    }
    // A row of the Commands table excuses a command without a button only when it says that
    // something else runs it, or that nothing does on purpose.
    auto excused = [&](const std::string& name) {
        auto it = plan.commands.find(name);
        if (it == plan.commands.end()) return false;
        // A plain, case-sensitive search within the row's text: "run by the story" excuses the
        // command, while a row that just names a spot does not.
        for (const char* word : {"story", "no button", "run by", "nothing"})
            if (it->second.find(word) != std::string::npos) return true;
        return false;
    };
    for (const auto& cmd : game::navigationCommands()) {
        if (bound.count(cmd.name) || excused(cmd.name)) continue;
        out.add(
            canvas.file, canvas.path(), "roles.aPanelChanger",
            "navigation command " +
                cmd.name + " is bound to no button and the plan's Commands table does not say what runs it instead");
    }
}

} // namespace bm::validate
