#pragma once
// Shared steps of the board tests: a game in the rooms, a board's view opened, its frame
// objects read, presses through hit-testing, and sound effects taken by number.
#include "engine/scene/scene_object.h"
#include "game/progress/Flag.h"
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"
#include "tests/game/boards/BoardRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bm::test::boards {

// A stored record with these kinds got, read by the next load: their pick-ups put them
// back into the bar.
inline void storeGot(TestGame& g, const std::vector<std::string>& got) {
    game::SaveData d;
    for (auto& k : got) d.getItems[static_cast<std::size_t>(*game::itemTypeEnum().find(k))] = true;
    g.store().set("SaveData", game::toJson(d));
}

inline std::vector<std::string> barItems(TestGame& g) {
    std::vector<std::string> out;
    json r = g.ok("slots");
    for (auto& s : r["slots"])
        out.push_back(s["item"].is_null() ? "" : s["item"].get<std::string>());
    return out;
}

inline SceneObject* findNamed(SceneObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (auto& c : o.children())
        if (auto* f = findNamed(*c, name)) return f;
    return nullptr;
}

// Shows the board's view; whatever other content of that view is drawn above the board
// (the spot that makes it live) is put out of the way, as if already used.
inline void openBoard(TestGame& g, const std::string& board) {
    SceneObject* root = findNamed(g.engine().scene()->root(), board);
    ASSERT_NE(root, nullptr) << board;
    root->setShown(true);
    g.engine().settle();
    std::string view = g.ok("locate " + board)["panel"];
    g.ok("goto " + view);
    SceneObject* parent = root->parent();
    bool after = false;
    for (auto& c : parent->children()) {
        if (c.get() == root) after = true;
        else if (after && c->name().find("_label") == std::string::npos)
            c->setShown(false);
    }
    g.engine().settle();
}


inline std::vector<int> effects(TestGame& g) {
    std::vector<int> out;
    for (auto& e : g.take("se")) out.push_back(e["n"].get<int>());
    return out;
}

// A real tap on a button that must reach it.
inline void pressOk(TestGame& g, const std::string& line) {
    json r = g.ok(line);
    EXPECT_TRUE(r["ran"].get<bool>()) << line << " -> " << r.dump();
}

} // namespace bm::test::boards

namespace bm::test::boards {

// Runs driver commands; taps and presses must reach their button.
inline void run(TestGame& g, const std::vector<std::string>& lines) {
    for (auto& l : lines) {
        if (l.rfind("press ", 0) == 0 || l.rfind("tap ", 0) == 0) pressOk(g, l);
        else
            g.ok(l);
    }
}

// A board that uses up an item: solving it sets the item's used flag and takes the item out of
// the bar (the other slots stay as they were), whether or not the item is still in the bar.
inline void checkItemUsedUp(const std::vector<Recipe>& recipes, const std::string& board,
                            const std::string& item, bool inBar) {
    Recipe r;
    for (auto& x : recipes)
        if (x.board == board) r = x;
    TestGame g;
    storeGot(g, inBar ? std::vector<std::string>{"dora", item, "huda"} : std::vector<std::string>{});
    startPlay(g);
    if (!inBar) run(g, r.setup); // got once, no longer in any slot
    std::vector<std::string> before = barItems(g);
    EXPECT_EQ(std::count(before.begin(), before.end(), item), inBar ? 1 : 0);
    openBoard(g, r.board);
    std::string ask = "call savemanage GetUseItemFlag " + item;
    EXPECT_FALSE(g.ok(ask)["result"].get<bool>());
    run(g, r.taps);
    EXPECT_TRUE(flag(g, r.flag));
    EXPECT_TRUE(g.ok(ask)["result"].get<bool>());
    std::vector<std::string> after = barItems(g);
    EXPECT_EQ(std::count(after.begin(), after.end(), item), 0);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == item) continue;
        EXPECT_EQ(after[i], before[i]) << "slot " << i;
    }
}

} // namespace bm::test::boards
