// The register: the smartphone reads the barcode, a roulette runs and is stopped, and only the
// register's own control gives arrows and bar back.
#include "tests/game/spots/SpotGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::game;
using bm::test::SpotGame;

namespace {

constexpr double kFrame = 1.0 / 60;

bool f(SpotGame& s, const std::string& field) { return s.ownShown("sumahoi_set." + field); }

// The look expected at one moment. The arrows column stands for both backArrow and Slotopanel,
// which are expected to change together.
struct Row {
    double t; // from the tap
    bool close, close2, close3, anim, item, arrows;
};

TEST(SumahoiSet, TimelineFromTheTapToTheRouletteStopAndBack) {
    SpotGame s;
    s.load();
    s.g.ok("goto Panel39");
    EXPECT_FALSE(f(s, "Closeanim"));
    s.giveAndSelect(ItemType::sumaho);
    // Drops the selection's sound, leaving the four of the sequence to be counted at the end.
    s.g.take();
    ASSERT_TRUE(s.g.ok("press sumahoi_set OnThis").value("ran", false));
    double tap = s.now();
    EXPECT_TRUE(s.usedFlag(ItemType::sumaho));

    // The roulette runs for three seconds and stops itself at its end.
    const Row rows[] = {
        {0, false, true, true, false, false, false},
        {1 - kFrame, false, true, true, false, false, false},
        {1 + kFrame, false, false, true, false, false, false},
        {3.5 - kFrame, false, false, true, false, false, false},
        {3.5 + kFrame, false, false, false, true, false, false},
        {6.5 - kFrame, false, false, false, true, false, false},
        {6.5 + 2 * kFrame, false, false, false, false, true, false},
        {12, false, false, false, false, true, false},
    };
    // The rows must be in rising order of t, because runTo only moves forward. Close goes at the
    // tap, Close2 at 1 s, and at 3.5 s Closeanim replaces Close3. Three seconds later, at 6.5 s,
    // buttonitem takes its place. That last change gets two frames of slack, since the start of
    // the roulette and its own run can each end a little late.
    for (const Row& r : rows) {
        s.runTo(tap + r.t);
        SCOPED_TRACE("t = " + std::to_string(r.t));
        EXPECT_EQ(f(s, "Close"), r.close);
        EXPECT_EQ(f(s, "Close2"), r.close2);
        EXPECT_EQ(f(s, "Close3"), r.close3);
        EXPECT_EQ(f(s, "Closeanim"), r.anim);
        EXPECT_EQ(f(s, "buttonitem"), r.item);
        // Still false in the row for 12 s: time alone does not bring arrows and bar back.
        EXPECT_EQ(f(s, "backArrow"), r.arrows);
        EXPECT_EQ(f(s, "Slotopanel"), r.arrows);
    }
    auto events = s.g.take();
    std::vector<std::pair<int, double>> se;
    int stops = 0;
    for (auto& e : events) {
        if (e.value("type", "") == "se") se.emplace_back(e.value("n", 0), e.value("t", 0.0) - tap);
        // Counts just the stops reported for the effects source; stops from other sources do not
        // matter here.
        if (e.value("type", "") == "stop" && e.value("source", "") == "effects") ++stops;
    }
    // In order: 3 at the tap, 30 at 1 s, 31 when the roulette starts at 3.5 s and 32 when it stops
    // at 6.5 s.
    ASSERT_EQ(se.size(), 4u);
    EXPECT_EQ(se[0].first, 3);
    EXPECT_EQ(se[1].first, 30);
    EXPECT_NEAR(se[1].second, 1, kFrame);
    EXPECT_EQ(se[2].first, 31);
    EXPECT_NEAR(se[2].second, 3.5, kFrame);
    EXPECT_EQ(se[3].first, 32);
    EXPECT_NEAR(se[3].second, 6.5, 2 * kFrame);
    EXPECT_EQ(stops, 1);
    for (auto& [n, t] : se) EXPECT_NE(n, 11) << "no finishing sound on this spot";

    // The register's screen holds the control that gives arrows and bar back.
    ASSERT_TRUE(s.g.ok("press sumahoi_set slotpanelon").value("ran", false));
    EXPECT_TRUE(f(s, "backArrow"));
    EXPECT_TRUE(f(s, "Slotopanel"));
}

TEST(SumahoiSet, StopButtonEndsTheRouletteEarly) {
    SpotGame s;
    s.load();
    s.g.ok("goto Panel39");
    s.giveAndSelect(ItemType::sumaho);
    s.g.ok("press sumahoi_set OnThis");
    double tap = s.now();
    // Half a second into the roulette, which would run until 6.5 s if left alone.
    s.runTo(tap + 4);
    // While it spins, the roulette covers the register's tap area.
    EXPECT_EQ(s.g.ok("tap #sumahoi_set_tap").value("hit", ""), "sumahoi_set_Closeanim");
    // Clears the sounds up to the start of the roulette, so the one found below is the stop.
    s.g.take();
    ASSERT_TRUE(s.g.ok("press sumahoi_set stoprulet").value("ran", false));
    EXPECT_FALSE(f(s, "Closeanim"));
    EXPECT_TRUE(f(s, "buttonitem"));
    auto se = s.effects();
    ASSERT_EQ(se.size(), 1u);
    EXPECT_EQ(se[0].n, 32);
    // Well past 6.5 s, where the roulette would have ended by itself; a second stop would be heard
    // by then.
    s.runTo(tap + 8);
    EXPECT_TRUE(s.effects().empty()) << "a stopped roulette does not stop again";
}

TEST(SumahoiSet, StopBeforeTheRouletteLeavesItToStartAndRunAgain) {
    SpotGame s;
    s.load();
    s.g.ok("goto Panel39");
    s.giveAndSelect(ItemType::sumaho);
    s.g.ok("press sumahoi_set OnThis");
    double tap = s.now();
    s.runTo(tap + 2);
    // The roulette is not up yet at 2 s, so the method is called directly. It shows buttonitem at
    // once but does not cancel the start due at 3.5 s.
    s.g.ok("call sumahoi_set stoprulet");
    EXPECT_TRUE(f(s, "buttonitem"));
    s.runTo(tap + 3.5 + kFrame);
    EXPECT_TRUE(f(s, "Closeanim")) << "the roulette starts all the same";
    // The early stop does not shorten the later run: it still lasts its full three seconds, from
    // 3.5 s to 6.5 s.
    s.runTo(tap + 6.5 - kFrame);
    EXPECT_TRUE(f(s, "Closeanim")) << "and stays until it is stopped again";
    s.runTo(tap + 6.5 + 2 * kFrame);
    EXPECT_FALSE(f(s, "Closeanim"));
}

TEST(SumahoiSet, OtherItemDoesNothingAndReloadRestores) {
    SpotGame s;
    s.load();
    s.g.ok("goto Panel39");
    s.giveAndSelect(ItemType::dora);
    s.g.take();
    s.g.ok("press sumahoi_set OnThis");
    EXPECT_TRUE(s.effects().empty());
    EXPECT_TRUE(f(s, "Close"));
    // Unlike the cooking pot with a wrong ingredient, this spot gives no remark.
    EXPECT_FALSE(s.ownShown("#messagePanel"));

    // The flag is all that is set here; the reload has to derive the finished look from it, with
    // the three covers and the roulette gone.
    s.g.ok("call savemanage SetUseItemFlag sumaho");
    s.g.ok("scene SampleScene");
    EXPECT_FALSE(f(s, "Close"));
    EXPECT_FALSE(f(s, "Close2"));
    EXPECT_FALSE(f(s, "Close3"));
    EXPECT_FALSE(f(s, "Closeanim"));
    EXPECT_FALSE(f(s, "buttonitem")) << "as the scene has it";
    // After a reload the arrow is there without slotpanelon, whereas after the live sequence it
    // has to be brought back by that control.
    EXPECT_TRUE(f(s, "backArrow"));
}

} // namespace
