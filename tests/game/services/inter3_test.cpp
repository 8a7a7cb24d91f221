/*
 * Calls ShowINTER on inter3 from SampleScene under three advertisement outcomes: nothing loaded,
 * shown and then closed, and failed to show. The first two end on Title, the third stays in
 * SampleScene.
 */
#include "tests/game/services/AdTestHelpers.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(Inter3, WithNothingLoadedGoesToTheTitleAtOnce) {
    test::TestGame g;
    g.ok("ads interstitial nofill");
    g.ok("scene SampleScene");
    g.ok("advance 2");
    g.ok("call inter3 ShowINTER");
    EXPECT_EQ(g.engine().scene()->name(), "Title");
}

TEST(Inter3, WithOneLoadedGoesToTheTitleWhenClosed) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("advance 2");
    g.ok("call inter3 ShowINTER");
    g.ok("frames 1");
    EXPECT_EQ(g.engine().scene()->name(), "SampleScene");
    EXPECT_EQ(test::showingPlacement(g), "inter3");
    g.ok("ads close");
    EXPECT_EQ(g.engine().scene()->name(), "Title");
}

TEST(Inter3, AFailedShowLeavesThePlayerWhereTheyAre) {
    test::TestGame g;
    g.ok("ads interstitial failshow");
    g.ok("scene SampleScene");
    g.ok("advance 2");
    g.ok("call inter3 ShowINTER");
    g.ok("advance 1");
    EXPECT_EQ(g.engine().scene()->name(), "SampleScene");
    // An empty placement means that no advertisement is up, so the failed show neither covers the
    // screen nor changes the scene.
    EXPECT_EQ(test::showingPlacement(g), "");
}
