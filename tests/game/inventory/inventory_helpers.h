#pragma once
// Helpers for the inventory tests: the real game with a chosen record, pick-ups taken by
// their kind, and the bar read through the driver.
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

// Goes to the pick-up's view and taps it through hit-testing. A pick-up that still lies under
// the cover of the spot or board that yields it (the tap meets the cover) is taken directly.
inline void pickUp(TestGame& g, const std::string& k) {
    std::string target = "Pickupobj[type=" + k + "]";
    json where = g.ok("locate " + target);
    g.ok("goto " + where["panel"].get<std::string>());
    json r = g.ok("press " + target + " OnclickObj");
    if (r["ran"] != true) g.ok("call " + target + " OnclickObj");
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
