/*
 * Presses the title's continue through inter2 and checks when SampleScene replaces Title. With
 * nothing to show, the scene changes within the press; with an advertisement up, the game waits on
 * Title until the close button is tapped, and taps meant for the title land on the overlay.
 */
#include "game/progress/SaveData.h"
#include "tests/game/services/AdTestHelpers.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// The title of a returning player, its buttons shown.
void returningTitle(test::TestGame& g) {
    // The saved record must be in the store before the title loads, so that the title starts as it
    // does for a returning player.
    g.store().set("SaveData", game::toJson(game::SaveData{}));
    g.ok("scene Title");
    g.ok("advance 2");
}
} // namespace

TEST(Inter2, WithNothingLoadedTheContinueGoesOnAtOnce) {
    test::TestGame g;
    g.ok("ads interstitial nofill");
    returningTitle(g);
    EXPECT_TRUE(g.ok("press inter2 ShowINTER")["ran"].get<bool>());
    EXPECT_EQ(g.engine().scene()->name(), "SampleScene");
}

TEST(Inter2, WithOneLoadedTheGameContinuesOnlyAfterItCloses) {
    test::TestGame g;
    returningTitle(g);
    EXPECT_TRUE(g.ok("press inter2 ShowINTER")["ran"].get<bool>());
    g.ok("advance 3");
    EXPECT_EQ(g.engine().scene()->name(), "Title");
    EXPECT_EQ(test::showingPlacement(g), "inter2");
    // The test advertisement's close button, through the screen like a player's tap.
    json r = g.ok("tapat 910 90");
    EXPECT_EQ(r["hit"], "AdClose");
    g.ok("frames 1");
    EXPECT_EQ(g.engine().scene()->name(), "SampleScene");
}

TEST(Inter2, TheAdvertisementTakesTapsMeantForTheTitle) {
    test::TestGame g;
    returningTitle(g);
    g.ok("press inter2 ShowINTER");
    g.ok("frames 1");
    json r = g.ok("tap hazimekaratuzukikara.continueButton");
    EXPECT_EQ(r["hit"], "AdOverlay");
    EXPECT_FALSE(r["ran"].get<bool>());
}
