/*
 * Checks that the interstitial advertisement appears at most once per saved game. ShowINTER shows
 * a loaded one and sets the flag reigai_inter in the saved record; with the flag set it shows
 * nothing, and with nothing loaded it only asks for one.
 */
#include "tests/game/services/AdTestHelpers.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(Inter1, ShowsOncePerSavedGameAndSetsTheFlag) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("advance 2");
    ASSERT_FALSE(test::flag(g, "reigai_inter"));
    g.take();
    g.ok("call inter1 ShowINTER");
    // Looked at before a frame runs: the flag is set by the call itself, not by the advertisement
    // closing.
    EXPECT_TRUE(test::flag(g, "reigai_inter"));
    EXPECT_TRUE(g.store().get("SaveData").has_value()) << "the flag is written at once";
    g.ok("frames 1");
    EXPECT_EQ(test::showingPlacement(g), "inter1");
    g.ok("ads close");
    json ev = g.take();
    EXPECT_EQ(test::adEvents(ev, "interstitial", "destroy"), 1);
    EXPECT_EQ(test::adEvents(ev, "interstitial", "request"), 1);
    // Loaded again, but the saved game has had its interstitial.
    g.ok("advance 2");
    g.take();
    g.ok("call inter1 ShowINTER");
    g.ok("frames 1");
    ev = g.take();
    EXPECT_EQ(test::adEvents(ev, "interstitial", "show"), 0);
    // The flag stops a new request as well as the show.
    EXPECT_EQ(test::adEvents(ev, "interstitial", "request"), 0);
    EXPECT_EQ(test::showingPlacement(g), "");
}

TEST(Inter1, NothingLoadedOnlyRequestsAndLeavesTheFlag) {
    test::TestGame g;
    g.ok("ads interstitial nofill");
    g.ok("scene SampleScene");
    g.ok("advance 2");
    g.take();
    g.ok("call inter1 ShowINTER");
    json ev = g.take();
    EXPECT_EQ(test::adEvents(ev, "interstitial", "request"), 1);
    EXPECT_EQ(test::adEvents(ev, "interstitial", "show"), 0);
    // The flag stays clear, so a later call can still show one.
    EXPECT_FALSE(test::flag(g, "reigai_inter"));
}

TEST(Inter1, AFlagFromAnEarlierVisitKeepsItSilent) {
    test::TestGame g;
    g.ok("scene SampleScene");
    // Stands for the earlier visit: the setter writes the record that the second scene load reads.
    g.ok("call savemanage SetGimmickFlag reigai_inter");
    g.ok("scene SampleScene"); // continued later: the flag is read from the store
    g.ok("advance 2");
    g.take();
    g.ok("call inter1 ShowINTER");
    g.ok("frames 1");
    EXPECT_EQ(test::adEvents(g.take(), "interstitial", "show"), 0);
}
