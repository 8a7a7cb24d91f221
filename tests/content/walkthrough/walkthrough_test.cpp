// The game played to its end by a bot that follows the hints: from the title on an empty
// store, it reads the current hint step, plays that step's taps (HintTaps.cpp) and repeats
// until the last step, then takes the exit and watches the ending load "End". Three ways:
// straight through, with a continue through the title after every solved board and used
// spot, and from seeded random states, each followed by a continue.
#include "engine/core/json.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "tests/content/walkthrough/Bot.h"
#include "tests/content/walkthrough/HintTaps.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace bm;
using namespace bm::test;
using namespace bm::test::walkthrough;

namespace {

// The hint steps in the order a player meets them: the hint table read from its last row up.
std::vector<int> pathOrder() {
    std::ifstream in(std::string(BM_CONTENT_DIR) + "/assets/HintSteps.json");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = parseJson(text.str(), "HintSteps.json");
    std::vector<int> out;
    if (!parsed) return out;
    for (auto& s : (*parsed)["steps"]) out.insert(out.begin(), s["step"].get<int>());
    return out;
}

const HintTaps* rowFor(int step) {
    for (auto& r : hintTaps())
        if (r.step == step) return &r;
    return nullptr;
}

bool playRow(Bot& bot, const HintTaps& row) {
    bot.setContext(bot.context().substr(0, bot.context().find(" | ")) + " | step " + std::to_string(row.step));
    if (!row.view.empty() && !bot.goTo(row.view)) return false;
    for (auto& c : row.commands)
        if (!bot.run(c)) return false;
    bot.settle();
    return bot.ok();
}

// The bar's items as a set of kinds (for comparing a game before and after a continue).
std::multiset<std::string> barItems(TestGame& g) {
    std::multiset<std::string> out;
    json s = g.cmd("slots");
    if (!s.value("ok", false)) return out;
    for (auto& slot : s["slots"])
        if (!slot["item"].is_null()) out.insert(slot["item"].get<std::string>());
    return out;
}

// The exit in the room-1 exit door, the escape and the ending, until "End" is loaded.
bool escape(Bot& bot) {
    bot.setContext(bot.context().substr(0, bot.context().find(" | ")) + " | escape");
    if (!bot.goTo("Panel31")) return false;
    if (!bot.run("press EpisodeManager goaltouch")) return false;
    // The ending's talk boxes: each page read and moved on with its "next" button.
    for (int i = 0; i < 200 && bot.ok() && bot.sceneName() != "End"; ++i) {
        bot.settle(5, 5);
        if (bot.sceneName() == "End") break;
        // The page's "next" first; at a page's end its "go on" button.
        std::string next, go;
        auto endsWith = [](const std::string& n, const std::string& tail) {
            return n.size() > tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
        };
        for (auto& h : bot.game().engine().drawList().hits) {
            if (h.object->path().rfind("/Story/", 0) != 0) continue;
            if (endsWith(h.object->name(), "Next")) next = h.object->path();
            if (endsWith(h.object->name(), "EpisodeGo")) go = h.object->path();
        }
        if (!next.empty()) bot.run("tap " + next);
        else if (!go.empty()) bot.run("tap " + go);
    }
    if (bot.sceneName() != "End") bot.fail("the escape did not load \"End\" but " + bot.sceneName());
    return bot.ok();
}

// Follows the hints from wherever the game stands until "End": each round reads the step
// and plays its row; a step that does not move on after its row is a soft-lock.
bool finishByHints(Bot& bot) {
    std::map<int, int> tries;
    for (int round = 0; round < 400 && bot.ok(); ++round) {
        if (bot.sceneName() == "End") return true;
        int step = bot.hintStep();
        if (step == 140) return escape(bot);
        const HintTaps* row = rowFor(step);
        if (!row) {
            bot.fail("no row for hint step " + std::to_string(step));
            return false;
        }
        if (++tries[step] > 2) {
            bot.fail("hint step " + std::to_string(step) + " does not move on after its taps");
            return false;
        }
        playRow(bot, *row);
    }
    return bot.ok() && bot.sceneName() == "End";
}

int envCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::atoi(v);
}

} // namespace

TEST(Walkthrough, EveryHintStepHasARowAndEveryRowAStep) {
    std::vector<int> path = pathOrder();
    ASSERT_EQ(path.size(), 78u);
    EXPECT_EQ(path.front(), 61);
    EXPECT_EQ(path.back(), 140);
    std::set<int> inPath(path.begin(), path.end());
    std::vector<int> rows;
    for (auto& r : hintTaps()) {
        EXPECT_TRUE(inPath.count(r.step)) << "row for a step the hints do not have: " << r.step;
        rows.push_back(r.step);
    }
    // Rows follow the path's order, one per step but the last (the escape).
    std::vector<int> expected(path.begin(), path.end() - 1);
    EXPECT_EQ(rows, expected);
}

TEST(Walkthrough, StraightThroughEveryStepIsTheNextOfThePath) {
    TestGame g;
    Bot bot(g);
    bot.setContext("straight");
    ASSERT_TRUE(bot.newGameFromTitle());
    std::vector<int> path = pathOrder();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(bot.hintStep(), path.front());
    std::vector<int> skipped;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const HintTaps* row = rowFor(path[i]);
        ASSERT_NE(row, nullptr) << "no row for step " << path[i];
        ASSERT_EQ(bot.hintStep(), path[i]);
        ASSERT_TRUE(playRow(bot, *row)) << bot.fault();
        int now = bot.hintStep();
        if (now != path[i + 1]) {
            // Report every step of the path the row's taps jumped over.
            for (std::size_t j = i + 1; j < path.size() && path[j] != now; ++j) skipped.push_back(path[j]);
            FAIL() << "after the taps of step " << path[i] << " the hint step is " << now << ", not " << path[i + 1];
        }
    }
    EXPECT_TRUE(skipped.empty());
    ASSERT_EQ(bot.hintStep(), 140);
    ASSERT_TRUE(escape(bot)) << bot.fault();
}

TEST(Walkthrough, AContinueAfterEverySolvedBoardAndUsedSpotGoesOn) {
    TestGame g;
    Bot bot(g);
    bot.setContext("continued");
    ASSERT_TRUE(bot.newGameFromTitle());
    std::vector<int> path = pathOrder();
    int continues = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const HintTaps* row = rowFor(path[i]);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(bot.hintStep(), path[i]) << "after " << continues << " continues";
        ASSERT_TRUE(playRow(bot, *row)) << bot.fault();
        if (!solvesOrUses(*row)) continue;
        json flags = g.ok("flags");
        std::multiset<std::string> bar = barItems(g);
        ASSERT_TRUE(bot.continueFromTitle()) << bot.fault();
        ++continues;
        EXPECT_EQ(g.ok("flags"), flags) << "a continue after step " << path[i] << " changed the progress";
        EXPECT_EQ(barItems(g), bar) << "a continue after step " << path[i] << " changed the bar";
        ASSERT_EQ(bot.hintStep(), path[i + 1]) << "a continue after step " << path[i];
    }
    EXPECT_GE(continues, 50);
    ASSERT_TRUE(escape(bot)) << bot.fault();
}

// From seeded random states: a random number of rows of the path played straight, then
// random taps on whatever takes taps, then a continue through the title; the bot must
// finish the game from there.
TEST(Walkthrough, FromRandomStatesTheGameCanBeFinished) {
    const int seeds = envCount("BM_WALKTHROUGH_SEEDS", 200);
    std::vector<int> path = pathOrder();
    std::set<int> startSteps;
    for (int seed = 1; seed <= seeds; ++seed) {
        unsigned rng = static_cast<unsigned>(seed) * 2654435761u;
        auto next = [&rng](unsigned n) {
            rng = rng * 1664525u + 1013904223u;
            return (rng >> 8) % n;
        };
        TestGame g;
        Bot bot(g);
        bot.setContext("seed " + std::to_string(seed));
        ASSERT_TRUE(bot.newGameFromTitle()) << bot.fault();
        std::size_t prefix = next(static_cast<unsigned>(path.size() - 1));
        for (std::size_t i = 0; i < prefix && bot.ok(); ++i)
            if (const HintTaps* row = rowFor(path[i])) playRow(bot, *row);
        ASSERT_TRUE(bot.ok()) << bot.fault();
        int taps = 50 + static_cast<int>(next(351));
        for (int t = 0; t < taps && bot.sceneName() == "SampleScene"; ++t) bot.randomTap(rng);
        if (bot.sceneName() == "End") continue; // random play took the exit itself
        ASSERT_TRUE(bot.continueFromTitle()) << bot.fault();
        startSteps.insert(bot.hintStep());
        ASSERT_TRUE(finishByHints(bot)) << bot.fault();
    }
    std::printf("walkthrough: %d random states, starting from %zu different hint steps\n", seeds, startSteps.size());
    EXPECT_GE(startSteps.size(), static_cast<std::size_t>(std::min(seeds, 20)));
}
