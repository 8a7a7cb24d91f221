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

// Stores a record with these kinds got (and those used) before the main scene loads; the
// opening is over (stagesave1), so the bar and the arrows are up.
inline void storeRecord(TestGame& g, const std::vector<std::string>& got,
                        const std::vector<std::string>& used = {}) {
    game::SaveData d;
    d.gimmick[static_cast<std::size_t>(game::Flag::stagesave1)] = true;
    for (auto& k : got) d.getItems[static_cast<std::size_t>(kind(k))] = true;
    for (auto& k : used) d.useItem[static_cast<std::size_t>(kind(k))] = true;
    g.store().set("SaveData", game::toJson(d));
}

// The main scene of a game in progress (the stored record, or a new one past the opening).
inline void startGame(TestGame& g) {
    if (!g.store().has("SaveData")) storeRecord(g, {});
    g.ok("scene SampleScene");
}

// Takes the item of a pick-up. Every pick-up lies under the cover of the board or spot that
// yields it, so the bar's tests take items by the pick-up's own operation.
inline void pickUp(TestGame& g, const std::string& k) {
    g.ok("call Pickupobj[type=" + k + "] OnclickObj");
}

// The kinds in the eight slots ("" for an empty one).
inline std::vector<std::string> bar(TestGame& g) {
    std::vector<std::string> out;
    json r = g.ok("slots");
    for (auto& s : r["slots"])
        out.push_back(s["item"].is_null() ? "" : s["item"].get<std::string>());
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
