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
#include "engine/scene/content.h"
#include "platform/native/DirectoryContent.h"
#include "tools/content-validator/SceneTree.h"
#include "tools/content-validator/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <map>
#include <random>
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

// Plays a row at its view. `done` hears each spot used ("use ...") and the row's board once
// solved; when it returns true (a continue was made) the bot walks back to the row's view.
using Done = std::function<bool(const std::string& what)>;
bool playRow(Bot& bot, const HintTaps& row, const Done& done = {}) {
    bot.setContext(bot.context().substr(0, bot.context().find(" | ")) + " | step " +
                   std::to_string(row.step));
    if (!row.view.empty() && !bot.goTo(row.view)) return false;
    for (auto& c : row.commands) {
        bool wasUsed = c.rfind("use ", 0) == 0 && bot.used(c.substr(4, c.find(' ', 4) - 4));
        if (!bot.run(c)) return false;
        if (done && c.rfind("use ", 0) == 0 && !wasUsed) {
            std::string spot = c.substr(c.find(' ', 4) + 1);
            if (done(spot.substr(0, spot.find(' '))) && !row.view.empty() && !bot.goTo(row.view))
                return false;
        }
    }
    bot.settle();
    if (done && !row.board.empty()) done(row.board);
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
        bot.settle(10, 30);
        if (bot.sceneName() == "End") break;
        // The page's "next" first; at a page's end its "go on" button.
        std::string next, go;
        auto endsWith = [](const std::string& n, const std::string& tail) {
            return n.size() > tail.size() &&
                   n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
        };
        for (auto& h : bot.game().engine().drawList().hits) {
            if (h.object->path().rfind("/Story/", 0) != 0) continue;
            if (endsWith(h.object->name(), "Next")) next = h.object->path();
            if (endsWith(h.object->name(), "EpisodeGo")) go = h.object->path();
        }
        if (!next.empty()) bot.run("tap " + next);
        else if (!go.empty())
            bot.run("tap " + go);
        else
            bot.run("wait 1"); // the last pictures stand a while before "End" loads
    }
    if (bot.sceneName() != "End")
        bot.fail("the escape did not load \"End\" but " + bot.sceneName());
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

// The paths of the objects the content marks as clues.
validate::ScreenMarks clueMarks() {
    validate::ScreenMarks marks;
    native::DirectoryContent source(BM_CONTENT_DIR);
    auto content = Content::load(source);
    if (!content) return marks;
    validate::Problems ignored;
    auto tree = validate::SceneTree::ofScene(**content, "SampleScene", ignored);
    return tree ? validate::clueMarks(*tree) : marks;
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
    validate::Problems screens;
    bot.watchScreens(&screens, clueMarks());
    ASSERT_TRUE(bot.newGameFromTitle());
    std::vector<int> path = pathOrder();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(bot.hintStep(), path.front());
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const HintTaps* row = rowFor(path[i]);
        ASSERT_NE(row, nullptr) << "no row for step " << path[i];
        ASSERT_TRUE(playRow(bot, *row)) << bot.fault();
        int now = bot.hintStep();
        if (now == path[i + 1]) continue;
        // The steps of the path that the row's taps jumped over (or none: it stayed or went back).
        std::string skipped;
        auto at = std::find(path.begin() + static_cast<long>(i) + 1, path.end(), now);
        if (at != path.end())
            for (auto j = path.begin() + static_cast<long>(i) + 1; j != at; ++j)
                skipped += " " + std::to_string(*j);
        FAIL() << "after the taps of step " << path[i] << " the hint step is " << now << ", not "
               << path[i + 1] << "; skipped:" << (skipped.empty() ? " none" : skipped);
    }
    ASSERT_EQ(bot.hintStep(), 140);
    ASSERT_TRUE(escape(bot)) << bot.fault();
    // The screen rules hold in every state the game passed through.
    std::string findings;
    for (auto& p : screens.all()) findings += "  " + validate::formatProblem(p) + "\n";
    EXPECT_TRUE(screens.all().empty())
        << screens.all().size() << " screen-rule faults in the states played through:\n"
        << findings;
}

TEST(Walkthrough, AContinueAfterEverySolvedBoardAndUsedSpotGoesOn) {
    TestGame g;
    Bot bot(g);
    bot.setContext("continued");
    ASSERT_TRUE(bot.newGameFromTitle());
    std::vector<int> path = pathOrder();
    std::set<std::string> continuedAfter;
    // Quits and comes back: the same progress, the same bar, the same hint step.
    Done comeBack = [&](const std::string& what) {
        json flags = g.ok("flags");
        std::multiset<std::string> bar = barItems(g);
        int step = bot.hintStep();
        if (!bot.continueFromTitle()) return false;
        continuedAfter.insert(what);
        EXPECT_EQ(g.ok("flags"), flags) << "a continue after " << what << " changed the progress";
        EXPECT_EQ(barItems(g), bar) << "a continue after " << what << " changed the bar";
        EXPECT_EQ(bot.hintStep(), step) << "a continue after " << what << " changed the hint step";
        return true;
    };
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const HintTaps* row = rowFor(path[i]);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(bot.hintStep(), path[i]);
        ASSERT_TRUE(playRow(bot, *row, comeBack)) << bot.fault();
        ASSERT_EQ(bot.hintStep(), path[i + 1])
            << "after the taps of step " << path[i] << " and a continue";
    }
    ASSERT_TRUE(escape(bot)) << bot.fault();
    // Every board and spot of the rooms' path was followed by a continue.
    const std::set<std::string> all = {"IM_greenpeace",
                                       "OS_kazari",
                                       "IM_menu",
                                       "OS_panda",
                                       "WDA_hope",
                                       "Swap_magan",
                                       "IM_tyuukadana",
                                       "IM_hasiire",
                                       "reigai_A_tabemono",
                                       "OS_dora",
                                       "WDA_kagami_suuzi",
                                       "WDA_pandamanposter_harumaki",
                                       "IM_peyoey",
                                       "WDA_topping_suuzi",
                                       "OS_kyonsypanda",
                                       "IM_byoubu",
                                       "IM_kingyobati",
                                       "WDA_hanabira_36544",
                                       "WDA_trust",
                                       "reigai_A_kasa",
                                       "IM_bunryou",
                                       "WDA_syuuzi_4989",
                                       "tyuuboucolor",
                                       "IM_sensu",
                                       "WDA_last_goukaku",
                                       "panda_set",
                                       "dora_set",
                                       "mazyanhai_set",
                                       "doraiba_set",
                                       "sumahoi_set",
                                       "senkyakubanrai_set",
                                       "huda_set",
                                       "gyouza_set",
                                       "yakigyouza_set",
                                       "kyuusu_set",
                                       "meke_last",
                                       "kyuusu2_set",
                                       "mabodouhu_set",
                                       "dai_set",
                                       "tyuugokunaihu_set",
                                       "kankiri_set",
                                       "terebirimokon_set",
                                       "tama_set",
                                       "saigonohana_set",
                                       "saigonokagi_set"};
    EXPECT_EQ(continuedAfter, all);
}

// From seeded random states: a random number of rows of the path played straight, then
// random taps on whatever takes taps, then a continue through the title; the bot must
// finish the game from there. The seeds are split into shards that ctest runs side by side;
// BM_WALKTHROUGH_SEEDS sets how many in all (200 by default; BM_LONG=1 runs ten times as many).
constexpr int kShards = 8;

class WalkthroughFromRandomStates : public ::testing::TestWithParam<int> {};

TEST_P(WalkthroughFromRandomStates, TheGameCanBeFinished) {
    const char* longRuns = std::getenv("BM_LONG");
    const int seeds = envCount("BM_WALKTHROUGH_SEEDS", 200) *
                      (longRuns && std::string(longRuns) == "1" ? 10 : 1);
    const int shard = GetParam();
    std::vector<int> path = pathOrder();
    ASSERT_FALSE(path.empty());
    std::set<int> startSteps;
    int played = 0;
    TestGame g; // one game for the shard: each seed starts on an empty store
    for (int seed = 1 + shard; seed <= seeds; seed += kShards) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        auto next = [&rng](unsigned n) {
            return std::uniform_int_distribution<unsigned>(0, n - 1)(rng);
        };
        g.store().replaceAll({});
        Bot bot(g);
        bot.setContext("seed " + std::to_string(seed));
        ASSERT_TRUE(bot.newGameFromTitle()) << bot.fault();
        // The prefix: whole rows, then the first commands of the next one (half the dolls in
        // their box, some panels in the door, a board's inputs half set).
        std::size_t prefix = next(static_cast<unsigned>(path.size() - 1));
        for (std::size_t i = 0; i < prefix && bot.ok(); ++i)
            if (const HintTaps* row = rowFor(path[i])) playRow(bot, *row);
        if (const HintTaps* row = rowFor(path[prefix]); row && !row->commands.empty()) {
            HintTaps part = *row;
            part.commands.resize(next(static_cast<unsigned>(row->commands.size())));
            playRow(bot, part);
            // Half the time the next tap goes in too and play stops at once, in the middle of
            // what it sets going (the quit and the continue come while it runs).
            if (next(2) == 0 && bot.ok()) {
                std::istringstream words(row->commands[part.commands.size()]);
                std::string verb, a, b, c;
                words >> verb >> a >> b >> c;
                if (verb == "use" && bot.slotOf(a) >= 0 && bot.run("select " + a))
                    g.cmd("press " + b + " " + c);
                if (verb == "press" || verb == "tap") g.cmd(row->commands[part.commands.size()]);
                g.cmd("frames " + std::to_string(next(90)));
            }
        }
        ASSERT_TRUE(bot.ok()) << bot.fault();
        int taps = next(4) == 0 ? 0 : 50 + static_cast<int>(next(351));
        int before = bot.hintStep();
        for (int t = 0; t < taps && bot.sceneName() == "SampleScene"; ++t) bot.randomTap(rng);
        ++played;
        if (std::getenv("BM_BOT_TRACE"))
            std::printf("seed %d: prefix %zu rows (step %d), %d taps: step %d in %s\n", seed,
                        prefix, before, taps, bot.hintStep(), bot.sceneName().c_str());
        if (bot.sceneName() == "End") continue; // random play took the exit itself
        ASSERT_TRUE(bot.continueFromTitle()) << bot.fault();
        startSteps.insert(bot.hintStep());
        if (std::getenv("BM_BOT_TRACE"))
            std::printf("seed %d: continued at step %d\n", seed, bot.hintStep());
        ASSERT_TRUE(finishByHints(bot)) << bot.fault();
    }
    std::printf("walkthrough shard %d: %d random states, continued from %zu different hint steps\n",
                shard, played, startSteps.size());
    EXPECT_GE(startSteps.size(), static_cast<std::size_t>(std::min(played / 2, 10)))
        << "the random states bunch up";
}

INSTANTIATE_TEST_SUITE_P(Shards, WalkthroughFromRandomStates, ::testing::Range(0, kShards));
