// The bot's route-finder: a breadth-first search over the views whose edges are the
// navigation buttons shown in each view and the arrows (the rings and the back map).
#include "tests/content/walkthrough/Bot.h"

#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "game/navigation/Panel.h"
#include "game/navigation/aPanelChanger.h"
#include "game/navigation/aPanelChanger_commands.h"

#include <deque>
#include <map>

namespace bm::test::walkthrough {

namespace {
// The view a scene object stands in: its ancestor that is a child of the room canvas.
const SceneObject* viewOf(const SceneObject* o, const SceneObject* canvas) {
    for (; o; o = o->parent())
        if (o->parent() == canvas) return o;
    return nullptr;
}
} // namespace

// The arrows: the rings of wall views, and the back arrow of every close-up.
const std::vector<Bot::Edge>& Bot::arrowEdges() {
    static const std::vector<Edge> arrows = [] {
        std::vector<Edge> out;
        const EnumDef& panels = game::panelEnum();
        for (int p = 0; p < game::kPanelCount; ++p) {
            auto panel = static_cast<game::Panel>(p);
            std::string name = panels.nameOf(p);
            for (auto ring : {game::Ring::First, game::Ring::Second, game::Ring::Last})
                for (bool right : {true, false})
                    if (auto to = game::ringStep(ring, panel, right))
                        out.push_back({name, panels.nameOf(static_cast<int>(*to)),
                                       right ? "tap #RightArrow" : "tap #LeftArrow", nullptr});
            if (!game::isWallView(p))
                if (auto back = game::backTarget(panel))
                    out.push_back({name, panels.nameOf(static_cast<int>(back->to)),
                                   "tap #BackArrow", nullptr});
        }
        return out;
    }();
    return arrows;
}

std::vector<Bot::Edge> Bot::edges() {
    Engine& e = g_.engine();
    auto* nav = e.instance<game::aPanelChanger>();
    if (!nav) return {};
    if (navScene_ != e.scene()) {
        // Navigation buttons: objects in a view bound to a command of the room canvas
        // (found once per scene; whether they are shown is read at each search).
        navScene_ = e.scene();
        navButtons_.clear();
        const SceneObject* canvas = &nav->object();
        const EnumDef& panels = game::panelEnum();
        std::vector<SceneObject*> stack{&e.scene()->root()};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->children()) stack.push_back(c.get());
            if (!o->button || !o->image || !o->image->taps) continue;
            const SceneObject* v = viewOf(o, canvas);
            if (!v) continue;
            for (auto& b : o->button->bindings) {
                if (b.behaviour != nav) continue;
                if (const game::NavCommand* c = game::findNavigationCommand(b.opName))
                    navButtons_.push_back({v->name(), panels.nameOf(static_cast<int>(c->target)),
                                           "tap " + o->path(), o});
            }
        }
    }
    std::vector<Edge> out;
    for (auto& b : navButtons_) {
        // Shown all the way up to its view (the view itself may be a hidden one).
        bool up = true;
        for (const SceneObject* p = b.object; up && p && p->name() != b.from; p = p->parent())
            up = p->shown();
        if (up) out.push_back(b);
    }
    const auto& arrows = arrowEdges();
    out.insert(out.end(), arrows.begin(), arrows.end());
    return out;
}

bool Bot::goTo(const std::string& target) {
    if (!ok_) return false;
    blocked_.clear();
    for (int attempt = 0; attempt < 200; ++attempt) {
        closeOverlays();
        closeZoom();
        std::string here = view();
        if (here == target) return true;
        // Breadth-first over the views from here.
        std::vector<Edge> all = edges();
        std::map<std::string, std::vector<const Edge*>> out;
        for (auto& ed : all) out[ed.from].push_back(&ed);
        std::map<std::string, const Edge*> via;
        std::deque<std::string> queue{here};
        via[here] = nullptr;
        while (!queue.empty() && !via.count(target)) {
            std::string v = queue.front();
            queue.pop_front();
            for (const Edge* edp : out[v]) {
                const Edge& ed = *edp;
                if (via.count(ed.to)) continue;
                bool isBlocked = false;
                for (auto& b : blocked_) isBlocked = isBlocked || b == ed.from + " " + ed.command;
                if (isBlocked) continue;
                via[ed.to] = &ed;
                queue.push_back(ed.to);
            }
        }
        if (!via.count(target)) {
            fail("no path of buttons from " + here + " to " + target);
            return false;
        }
        const Edge* first = nullptr;
        for (std::string v = target; via[v]; v = via[v]->from) first = via[v];
        bool blocked = false;
        if (!pressOrTap(first->command, &blocked)) {
            if (!blocked) return false;
            // Covered (a lock over a passage): try another way.
            blocked_.push_back(first->from + " " + first->command);
            continue;
        }
        settle();
        if (view() != first->to) {
            fail("'" + first->command + "' in " + here + " led to " + view() + ", not " + first->to);
            return false;
        }
    }
    fail("no way to " + target + " after many tries");
    return false;
}

} // namespace bm::test::walkthrough
