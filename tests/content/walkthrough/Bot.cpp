#include "tests/content/walkthrough/Bot.h"

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "game/progress/ItemType.h"
#include "engine/render/reachable.h"
#include "platform/protocol/Addressing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace bm::test::walkthrough {

namespace {
constexpr double kFrame = 1.0 / 60;

std::pair<std::string, std::string> split(const std::string& s) {
    auto sp = s.find(' ');
    if (sp == std::string::npos) return {s, ""};
    return {s.substr(0, sp), s.substr(sp + 1)};
}
} // namespace

void Bot::fail(const std::string& what) {
    if (!ok_) return;
    ok_ = false;
    fault_ = context_ + ": " + what + " (view " + view() + ", hint step " +
             std::to_string(hintStep()) + ")";
    if (g_.engine().scene()) {
        std::string on = "; on screen, taking taps:";
        for (auto& h : g_.engine().drawList().hits) on += " " + h.object->path();
        fault_ += on;
    }
    ADD_FAILURE() << fault_;
}

// The game's state is read through the driver's queries: hint, view, flags, slots.
int Bot::hintStep() {
    json h = g_.cmd("hint");
    return h.value("ok", false) ? h["step"].get<int>() : 0;
}

std::string Bot::view() {
    json v = g_.cmd("view");
    return v.value("ok", false) ? v["panel"].get<std::string>() : "-";
}

std::string Bot::sceneName() {
    const Scene* s = g_.engine().scene();
    return s ? s->name() : "";
}

void Bot::closeOverlays() {
    if (g_.ads().showing()) {
        // The advertisement's own screen: a tap on its close mark.
        const DrawList& list = g_.engine().drawList();
        for (auto& item : list.items) {
            if (item.object || item.kind != DrawItem::Kind::Text || list.text(item) != "×")
                continue;
            std::ostringstream tap;
            tap << "tapat " << item.x + item.w / 2 << " " << item.y + item.h / 2;
            json r = g_.ok(tap.str());
            if (r.value("hit", "") != "AdClose")
                fail("the advertisement's close took no tap: " + r.dump());
            break;
        }
        g_.engine().frame(kFrame);
        if (g_.ads().showing()) fail("the advertisement shows no close mark");
    }
    for (int i = 0; i < 3; ++i) {
        bool up = false;
        for (auto& h : g_.engine().drawList().hits) up = up || h.object->name() == "messageClose";
        if (!up) break;
        json r = g_.ok("tap #messageClose");
        if (!r.value("ran", false)) break;
        g_.engine().frame(kFrame);
    }
}

void Bot::closeZoom() {
    for (auto& h : g_.engine().drawList().hits) {
        if (h.object->name() != "closebutton" ||
            h.object->path().rfind("/Inventory/ZoomCanvas/", 0) != 0)
            continue;
        pressOrTap("tap " + h.object->path());
        settle(2, 1);
        return;
    }
}

// Frames are needed while something that ends is under way: a fade or other animation that
// does not loop, an advertisement loading or counting down, a per-frame step. A looping
// animation (the television's end roll) never ends and needs no waiting.
bool Bot::busy() {
    Engine& e = g_.engine();
    if (!e.animating() || !e.scene()) return false;
    if (!e.ads().idle()) return true;
    bool looping = false;
    for (SceneObject* o : e.scene()->animated) {
        if (!o->animator->playing() || !o->visible()) continue;
        std::string name = o->animator->currentState();
        for (auto& st : o->animator->states)
            if (st.name == name) {
                if (!st.loop) return true;
                looping = true;
            }
    }
    return !looping; // animating for another reason: a per-frame step or pending work
}

void Bot::settle(double limit, double horizon) {
    Engine& e = g_.engine();
    double spent = 0;
    for (int pass = 0; pass < 4 && spent < limit; ++pass) {
        while (spent < limit) {
            if (g_.ads().showing()) closeOverlays(); // a player closes it at once
            if (busy()) {
                e.frame(kFrame);
                spent += kFrame;
                continue;
            }
            double d = e.nextDueIn();
            if (d < 0 || d > horizon) break;
            long n = std::max(1L, std::lround(d / kFrame) + 1);
            for (long i = 0; i < n; ++i) e.frame(kFrame);
            spent += n * kFrame;
        }
        closeOverlays();
        if (!busy() && (e.nextDueIn() < 0 || e.nextDueIn() > horizon)) break;
    }
    if (std::getenv("BM_BOT_TRACE") && spent > 3)
        std::printf("settle %.2f s at %s step %d\n", spent, view().c_str(), hintStep());
    g_.take("none"); // drop the recorded events: long runs would pile them up
    if (screens_ && sceneName() == "SampleScene")
        validate::checkScreen(e, marks_, view(), false, *screens_, screensSeen_);
}

bool Bot::used(const std::string& kind) {
    auto i = game::itemTypeEnum().find(kind);
    if (!i) {
        fail("no item kind '" + kind + "'");
        return false;
    }
    json f = g_.cmd("flags");
    return f.value("ok", false) && f["useItem"][static_cast<std::size_t>(*i)].get<bool>();
}

int Bot::slotOf(const std::string& kind) {
    json s = g_.cmd("slots");
    if (!s.value("ok", false)) return -1;
    for (std::size_t i = 0; i < s["slots"].size(); ++i)
        if (s["slots"][i]["item"] == kind) return static_cast<int>(i);
    return -1;
}

bool Bot::slotSelected(int i) {
    json s = g_.cmd("slots");
    return s.value("ok", false) && i >= 0 && i < static_cast<int>(s["slots"].size()) &&
           s["slots"][static_cast<std::size_t>(i)].value("selected", false);
}

bool Bot::pressable(const std::string& command) {
    auto [verb, rest] = split(command);
    Engine& e = g_.engine();
    if (verb != "press" || !e.scene()) return false;
    auto [target, opAndArg] = split(rest);
    auto [op, arg] = split(opAndArg);
    auto t = protocol::resolveTarget(e, target);
    if (!t) return false;
    for (auto& h : e.drawList().hits)
        if (h.object->button)
            for (auto& b : h.object->button->bindings)
                if (b.behaviour == *t && b.opName == op) return true;
    return false;
}

// The tap a finger makes for a press or tap command: at the middle of the largest part of the
// aimed target where it is the topmost, as `tapat X Y`; "" when no part of it can be reached.
std::string Bot::fingerTap(const std::string& command) {
    auto [verb, rest] = split(command);
    Engine& e = g_.engine();
    if (!e.scene()) return "";
    e.settle();
    auto reachable = reachableTargets(e.drawList());
    const ReachableTarget* aim = nullptr;
    if (verb == "tap") {
        auto o = protocol::resolveObject(e, rest);
        if (!o) return "";
        for (auto& t : reachable)
            if (!aim && inside(t.hit->object, *o)) aim = &t;
        for (auto& t : reachable) // the object is a part of a larger target
            if (!aim && inside(*o, t.hit->object)) aim = &t;
    } else if (verb == "press") {
        auto [target, opAndArg] = split(rest);
        auto [op, arg] = split(opAndArg);
        bool given = opAndArg.find(' ') != std::string::npos;
        auto t = protocol::resolveTarget(e, target);
        if (!t) return "";
        for (auto& r : reachable) {
            const SceneObject* b = buttonRunBy(r.hit->object);
            if (aim || !b) continue;
            for (auto& bd : b->button->bindings) {
                if (bd.behaviour != *t || bd.opName != op) continue;
                if (given && bd.arg.kind == OpArg::Kind::Int && std::to_string(bd.arg.i) != arg &&
                    !(bd.op && bd.op->enumDef && bd.op->enumDef->nameOf(bd.arg.i) == arg))
                    continue;
                if (given && bd.arg.kind == OpArg::Kind::String && bd.arg.s != arg) continue;
                aim = &r;
            }
        }
    }
    if (!aim) return "";
    const Box* best = nullptr;
    for (const Box& b : aim->free)
        if (!best || b.w * b.h > best->w * best->h) best = &b;
    std::ostringstream tap;
    tap << "tapat " << best->x + best->w / 2 << " " << best->y + best->h / 2;
    return tap.str();
}

bool Bot::pressOrTap(const std::string& command, bool* blocked) {
    auto [verb, rest] = split(command);
    Engine& e = g_.engine();
    // The names the tap may hit, taken before it runs (it may load another scene).
    std::set<std::string> aimed;
    auto addNames = [&aimed](const SceneObject& o, auto& self) -> void {
        aimed.insert(o.name());
        for (auto& c : o.children())
            if (c->visible()) self(*c, self);
    };
    if (verb == "tap") {
        if (auto o = protocol::resolveObject(e, rest)) addNames(**o, addNames);
    } else if (e.scene()) {
        // press: an object on screen with a button bound to that operation of the target.
        auto [target, opAndArg] = split(rest);
        auto [op, arg] = split(opAndArg);
        auto t = protocol::resolveTarget(e, target);
        for (auto& h : e.drawList().hits)
            if (t && h.object->button)
                for (auto& b : h.object->button->bindings)
                    if (b.behaviour == *t && b.opName == op) addNames(*h.object, addNames);
    }
    // As a finger would: at a point of the target where it is on top. A target that cannot
    // be reached is tapped at its centre, so that what covers it answers.
    std::string finger = fingerTap(command);
    json r = g_.cmd(finger.empty() ? command : finger);
    if (blocked && r.value("ok", false) && !r.value("ran", false)) {
        *blocked = true; // the caller looks for another way
        if (std::getenv("BM_BOT_TRACE"))
            std::printf("blocked: %s %s\n", command.c_str(), r.dump().c_str());
        return false;
    }
    if (r.value("ok", false) && !r.value("ran", false) && e.scene()) {
        if (std::getenv("BM_BOT_TRACE"))
            std::printf("waiting: %s %s\n", command.c_str(), r.dump().c_str());
        // Something still under way covers the button (a guard during a per-frame step that
        // runs beside a looping animation): give it ten seconds, then tap once more.
        for (int i = 0; i < 600; ++i) e.frame(kFrame);
        closeOverlays();
        finger = fingerTap(command);
        r = g_.cmd(finger.empty() ? command : finger);
    }
    std::string hit = r.contains("hit") && r["hit"].is_string() ? r["hit"].get<std::string>() : "";
    if (!r.value("ok", false) || !r.value("ran", false) || !aimed.count(hit)) {
        fail("'" + command + "' answered " + r.dump());
        return false;
    }
    return true;
}

bool Bot::run(const std::string& command) {
    if (!ok_) return false;
    closeOverlays();
    auto [verb, rest] = split(command);
    if (verb == "wait") {
        double s = std::stod(rest);
        long n = std::lround(s / kFrame);
        for (long i = 0; i < n; ++i) g_.engine().frame(kFrame);
        return true;
    }
    if (verb == "select") {
        int i = slotOf(rest);
        if (i < 0) {
            fail("'" + command + "': the item is not in the bar " + g_.cmd("slots").dump());
            return false;
        }
        if (slotSelected(i)) return true;
        if (!pressOrTap("press ItemBox OnSlotClick " + std::to_string(i))) return false;
        settle(2, 1);
        if (!slotSelected(i)) {
            fail("'" + command + "': the slot did not become selected");
            return false;
        }
        return true;
    }
    if (verb == "maybe") {
        // A press whose button may be gone in a continued game: run only when it is there.
        if (!pressable(rest)) return true;
        return run(rest);
    }
    if (verb == "use") {
        std::istringstream words(rest);
        std::string kind, spot, op;
        words >> kind >> spot >> op;
        if (used(kind)) return true; // put in before (a continued game)
        return run("select " + kind) && run("press " + spot + " " + op);
    }
    if (verb == "zoom") {
        bool r = pressOrTap("press ItemPAnel OnclickZoom");
        settle(2, 1);
        return r;
    }
    if (verb != "press" && verb != "tap") {
        fail("unknown row command '" + command + "'");
        return false;
    }
    bool r = pressOrTap(command);
    settle();
    return r;
}

bool Bot::newGameFromTitle() {
    navScene_ = nullptr;
    g_.ok("scene Title");
    settle(8, 7);
    if (!pressOrTap("press hazimekaratuzukikara OnStartButton")) return false;
    settle(3, 2);
    if (!pressOrTap("tap #FirstEntrySkip")) return false;
    settle();
    if (view() != "Panel0") fail("the skipped opening ends in " + view() + ", not Panel0");
    return ok_;
}

bool Bot::continueFromTitle() {
    if (!ok_) return false;
    navScene_ = nullptr;
    g_.ok("scene Title");
    settle(4, 3);
    // A record with no stage reached offers no continue: the player starts anew.
    if (!g_.ok("shown #continueButton").value("visible", false)) return newGameFromTitle();
    if (!pressOrTap("press inter2 ShowINTER")) return false;
    settle();
    if (sceneName() != "SampleScene") fail("the continue loaded " + sceneName());
    return ok_;
}

void Bot::randomTap(std::mt19937& rng) {
    const auto& hits = g_.engine().drawList().hits;
    if (hits.empty()) return;
    const auto& h = hits[std::uniform_int_distribution<std::size_t>(0, hits.size() - 1)(rng)];
    std::uniform_real_distribution<double> within(0.1, 0.9);
    std::ostringstream cmd;
    cmd << "tapat " << h.x + h.w * within(rng) << " " << h.y + h.h * within(rng);
    g_.cmd(cmd.str());
    int n = std::uniform_int_distribution<int>(1, 30)(rng);
    for (int i = 0; i < n; ++i) g_.engine().frame(kFrame);
}

} // namespace bm::test::walkthrough
