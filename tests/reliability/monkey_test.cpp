// Seeded random taps and waits over the whole game from the title, checking after every
// step what must always hold: flags only rise (but for a new record), the stored text is a
// whole record equal to the one in memory, the bar holds at most eight items, and a continue
// at any moment rebuilds the same flags and bar from the record.
#include "game/progress/SaveData.h"
#include "tests/reliability/ProgressChecks.h"
#include "tests/reliability/long_runs.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace bm;
using namespace bm::game;
using namespace bm::reliability;

namespace {

struct MonkeyStats {
    long frames = 0;
    int steps = 0, taps = 0, ran = 0, continues = 0, newRecords = 0, scenes = 0;
    int maxFlags = 0, maxItems = 0;
    std::set<std::string> views;
};

void checkContinue(test::TestGame& g, std::mt19937&, MonkeyStats& st) {
    auto text = g.store().get("SaveData");
    if (!text) return; // nothing to continue yet
    auto record = fromJson(*text);
    ASSERT_TRUE(record);
    test::TestGame again;
    again.store().replaceAll(g.store().data());
    again.ok("scene Title");
    again.ok("advance 2.5");
    again.ok("call hazimekaratuzukikara OnContinuButton");
    again.ok("frames 2");
    ++st.continues;
    json flags = again.ok("flags");
    ASSERT_EQ(recordOf(flags), *record) << "a continue rebuilds the flags of the record";
    json slots = again.cmd("slots");
    if (!slots.value("ok", false)) return;
    EXPECT_EQ(barItems(slots), barFromRecord(again, *record))
        << "a continue puts back what was got and not used";
}

} // namespace

// From a first run (the title, a new game), or from a saved game past the opening.
class Monkey : public ::testing::TestWithParam<bool> {};

TEST_P(Monkey, RandomTapsAndWaitsOverTheWholeGameKeepProgressWhole) {
    const bool continued = GetParam();
    const unsigned seed = seedFromEnv(7001u) + (continued ? 1 : 0);
    const long totalFrames = (longRuns() ? 10 : 1) * (continued ? 50000 : 100000);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    test::TestGame g;
    if (continued) {
        SaveData d;
        d.gimmick[static_cast<std::size_t>(Flag::stagesave1)] = true;
        d.gimmick[static_cast<std::size_t>(Flag::TracckingSave)] = true;
        g.store().set("SaveData", toJson(d));
    }
    g.ok("scene Title");
    g.take();
    MonkeyStats st;
    SaveData before = recordOf(g.ok("flags"));
    int hintStep = 0; // the furthest hint step seen in this game
    std::set<int> hintSteps;
    std::uniform_real_distribution<double> x(0, 1000), y(0, 1500);
    std::uniform_int_distribution<int> pct(0, 99);
    while (st.frames < totalFrames) {
        ++st.steps;
        if (pct(rng) < 88) {
            // Half the taps anywhere, half somewhere inside a random object that takes taps
            // (what a player aims at), so that play moves on beyond the first screens.
            double tx = x(rng), ty = y(rng);
            const auto& hits = g.engine().drawList().hits;
            if (!hits.empty() && pct(rng) < 50) {
                const auto& h =
                    hits[std::uniform_int_distribution<std::size_t>(0, hits.size() - 1)(rng)];
                tx = h.x + h.w * std::uniform_real_distribution<double>(0.05, 0.95)(rng);
                ty = h.y + h.h * std::uniform_real_distribution<double>(0.05, 0.95)(rng);
            }
            json r = g.ok("tapat " + std::to_string(tx) + " " + std::to_string(ty));
            ++st.taps;
            if (r.value("ran", false)) ++st.ran;
        }
        int p = pct(rng);
        int n = p < 70   ? std::uniform_int_distribution<int>(1, 10)(rng)
                : p < 95 ? std::uniform_int_distribution<int>(10, 60)(rng)
                         : std::uniform_int_distribution<int>(60, 400)(rng);
        g.ok("frames " + std::to_string(n));
        st.frames += n;

        // Flags only rise, but for a whole new record (the key deleted in this step).
        json events = g.take();
        bool newRecord = false;
        for (auto& e : events) {
            if (e.value("type", "") == "store" && e.value("op", "") == "delete" &&
                e.value("key", "") == "SaveData")
                newRecord = true;
            if (e.value("type", "") == "scene") ++st.scenes;
        }
        if (newRecord) ++st.newRecords;
        json flagsAnswer = g.cmd("flags");
        if (!flagsAnswer.value("ok", false))
            continue; // a scene without a store (the after-game screen)
        ASSERT_EQ(flagsAnswer["getItems"].size(), 66u);
        ASSERT_EQ(flagsAnswer["useItem"].size(), 66u);
        ASSERT_EQ(flagsAnswer["gimmick"].size(), 160u);
        SaveData now = recordOf(flagsAnswer);
        if (!newRecord) {
            ASSERT_TRUE(onlyRose(before.getItems, now.getItems) &&
                        onlyRose(before.useItem, now.useItem) &&
                        onlyRose(before.gimmick, now.gimmick))
                << "a flag went back to false at step " << st.steps;
        }
        before = now;
        int set = 0;
        for (bool b : now.gimmick) set += b;
        st.maxFlags = std::max(st.maxFlags, set);
        int items = 0;
        for (bool b : now.getItems) items += b;
        st.maxItems = std::max(st.maxItems, items);
        if (json v = g.cmd("view"); v.value("ok", false))
            st.views.insert(v["panel"].get<std::string>());

        // The stored text: a whole record of the right lengths, equal to the one in memory.
        if (auto text = g.store().get("SaveData")) {
            auto parsed = parseJson(*text, "SaveData");
            ASSERT_TRUE(parsed) << *text;
            ASSERT_EQ((*parsed)["getItems"].size(), 66u);
            ASSERT_EQ((*parsed)["useItem"].size(), 66u);
            ASSERT_EQ((*parsed)["gimmick"].size(), 160u);
            auto stored = fromJson(*text);
            ASSERT_TRUE(stored);
            ASSERT_EQ(*stored, now)
                << "the stored record differs from the one in memory at step " << st.steps;
        } else {
            ASSERT_EQ(now, SaveData{}) << "no stored record, yet flags in memory";
        }

        // The current hint step never goes down (but for a whole new record).
        if (newRecord) hintStep = 0;
        if (json h = g.cmd("hint"); h.value("ok", false)) {
            int step = h["step"].get<int>();
            ASSERT_GE(step, hintStep) << "the hint step went down at step " << st.steps;
            hintStep = step;
            hintSteps.insert(step);
        }

        json slots = g.cmd("slots");
        if (slots.value("ok", false)) {
            ASSERT_EQ(slots["slots"].size(), 8u);
            ASSERT_LE(barItems(slots).size(), 8u);
        }
        if (pct(rng) < 2 && st.continues < (longRuns() ? 200 : 12)) {
            checkContinue(g, rng, st);
            if (HasFatalFailure()) return;
        }
    }
    std::printf(
        "monkey: seed %u, %ld frames, %d steps, %d taps (%d ran a button), %d scene loads, %d new "
        "records, "
        "%d continues, at most %d gimmick flags and %d items got, %zu views seen, %zu hint steps\n",
        seed, st.frames, st.steps, st.taps, st.ran, st.scenes, st.newRecords, st.continues,
        st.maxFlags, st.maxItems, st.views.size(), hintSteps.size());
    EXPECT_GT(st.ran, 0) << "the taps never hit a button";
}

INSTANTIATE_TEST_SUITE_P(From, Monkey, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("SavedGame") : std::string("FirstRun");
});
