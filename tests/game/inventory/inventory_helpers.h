#pragma once
// Helpers for the inventory tests: the real game with a chosen record, pick-ups taken by
// their kind, and the bar read through the driver.
#include "engine/scene/scene_object.h"
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm::test::inv {

inline game::ItemType kind(const std::string& name) {
    return static_cast<game::ItemType>(*game::itemTypeEnum().find(name));
}

// Stores a record with these kinds got (and those used) before the main scene loads.
inline void storeRecord(TestGame& g, const std::vector<std::string>& got, const std::vector<std::string>& used = {}) {
    game::SaveData d;
    for (auto& k : got) d.getItems[static_cast<std::size_t>(kind(k))] = true;
    for (auto& k : used) d.useItem[static_cast<std::size_t>(kind(k))] = true;
    g.store().set("SaveData", game::toJson(d));
}

// Boards and spots placed later in a view cover the pick-up they yield until they are
// solved; puts them out of the way, as if solved.
inline SceneObject* findObject(SceneObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (auto& c : o.children())
        if (auto* f = findObject(*c, name)) return f;
    return nullptr;
}
inline void uncover(TestGame& g, const std::string& pickup) {
    SceneObject* p = findObject(g.engine().scene()->root(), pickup);
    if (!p || !p->parent()) return;
    bool after = false;
    for (auto& c : p->parent()->children()) {
        if (c.get() == p) after = true;
        else if (after) c->setShown(false);
    }
    g.engine().settle();
}

// Goes to the pick-up's view and taps it through hit-testing.
inline void pickUp(TestGame& g, const std::string& k) {
    std::string target = "Pickupobj[type=" + k + "]";
    json where = g.ok("locate " + target);
    g.ok("goto " + where["panel"].get<std::string>());
    uncover(g, "Pickup_" + k);
    json r = g.ok("press " + target + " OnclickObj");
    EXPECT_EQ(r["ran"], true) << k;
}

// The kinds in the eight slots ("" for an empty one).
inline std::vector<std::string> bar(TestGame& g) {
    std::vector<std::string> out;
    json r = g.ok("slots");
    for (auto& s : r["slots"]) out.push_back(s["item"].is_null() ? "" : s["item"].get<std::string>());
    return out;
}

inline std::vector<bool> marks(TestGame& g) {
    std::vector<bool> out;
    json r = g.ok("slots");
    for (auto& s : r["slots"]) out.push_back(s["selected"].get<bool>());
    return out;
}

inline int count(const json& events, const std::string& member, const json& value) {
    int n = 0;
    for (auto& e : events)
        if (e.contains(member) && e[member] == value) ++n;
    return n;
}

inline bool flagGot(TestGame& g, const std::string& k) {
    return g.ok("call savemanage GetGetItemFlag " + k)["result"].get<bool>();
}
inline bool flagUsed(TestGame& g, const std::string& k) {
    return g.ok("call savemanage GetUseItemFlag " + k)["result"].get<bool>();
}

} // namespace bm::test::inv
