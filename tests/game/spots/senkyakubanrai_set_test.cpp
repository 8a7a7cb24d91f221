// The four character panels go into the door's recesses in any order; the fourth opens it.
#include "tests/game/spots/SpotGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::game;
using bm::test::SpotGame;

namespace {

// The index ties this list to kResults and to the test parameter: panel i shows the two objects in
// kResults[i]. Reordering one list without the other breaks the tests.
const ItemType kPanels[] = {ItemType::sen_panel, ItemType::kyaku_panel, ItemType::ban_panel,
                            ItemType::rai_panel};
const char* kResults[4][2] = {{"senkyakutem1", "senkyakutem11"},
                              {"senkyakutem2", "senkyakutem22"},
                              {"senkyakutem3", "senkyakutem33"},
                              {"senkyakutem4", "senkyakutem44"}};

bool shownField(SpotGame& s, const std::string& f) { return s.ownShown("senkyakubanrai_set." + f); }

// Checks the fields atari1 to atari7, which stay shown while the door is closed and go together
// when it opens.
void expectAtari(SpotGame& s, bool shown) {
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(shownField(s, "atari" + std::to_string(k)), shown) << "atari" << k;
}

// Which panel goes in last.
class DoorLastPanel : public ::testing::TestWithParam<int> {};

// The parameter is the index of the panel held back. With 1, the first, third and fourth panels go
// in, then kyaku_panel opens the door.
TEST_P(DoorLastPanel, ThreePanelsLeaveTheDoorClosedTheFourthOpensIt) {
    int last = GetParam();
    SpotGame s;
    s.load();
    s.g.ok("goto Panel26");
    for (int i = 0; i < 4; ++i) s.give(kPanels[i]);
    for (int i = 0; i < 4; ++i) {
        if (i == last) continue;
        s.select(kPanels[i]);
        s.g.ok("press senkyakubanrai_set OnThis");
        EXPECT_TRUE(shownField(s, kResults[i][0]));
        EXPECT_TRUE(shownField(s, kResults[i][1]));
        // Checked after each of the three placements: none of them may take the arrows away, as
        // the opening does.
        EXPECT_TRUE(s.ownShown("#Arrows"));
    }
    EXPECT_FALSE(shownField(s, kResults[last][0]));
    EXPECT_TRUE(shownField(s, "Close"));
    EXPECT_TRUE(s.ownShown("#NextRoomDoorLock"));
    expectAtari(s, true);
    auto se = s.effects();
    // Nothing was taken since load(), so this count also shows that giving the four items makes no
    // sound.
    ASSERT_EQ(se.size(), 3u + 3u); // three slot selections and three placements
    // Longer than the opening's delay of one second, so an opening wrongly started by three panels
    // would be heard here.
    s.runTo(s.now() + 1.5);
    EXPECT_TRUE(s.effects().empty());

    s.select(kPanels[last]);
    s.g.take();
    s.g.ok("press senkyakubanrai_set OnThis");
    double tap = s.now();
    EXPECT_TRUE(shownField(s, kResults[last][0]));
    EXPECT_TRUE(shownField(s, kResults[last][1]));
    // Arrows, bar and buttonoff go at the tap and the guard comes up, while the door itself
    // changes a second later.
    EXPECT_FALSE(s.ownShown("#Arrows"));
    EXPECT_FALSE(shownField(s, "Slotopanel"));
    EXPECT_FALSE(shownField(s, "buttonoff"));
    EXPECT_TRUE(shownField(s, "buttongard"));
    EXPECT_EQ(s.g.ok("tap #senkyakubanrai_set_tap").value("hit", ""),
              "senkyakubanrai_set_buttongard");
    // Still shown at the tap; they must not go before the door opens.
    expectAtari(s, true);

    // One frame past the second, since the opening may fall in the frame that just reaches it.
    s.runTo(tap + 1 + 1.0 / 60);
    EXPECT_FALSE(shownField(s, "Close"));
    EXPECT_FALSE(s.ownShown("#NextRoomDoorLock"));
    EXPECT_FALSE(shownField(s, "buttongard"));
    EXPECT_TRUE(s.ownShown("#Arrows"));
    EXPECT_TRUE(shownField(s, "Slotopanel"));
    expectAtari(s, false);
    se = s.effects();
    ASSERT_EQ(se.size(), 2u);
    // Sound 3 comes from placing the fourth panel and 11 from the opening.
    EXPECT_EQ(se[0].n, 3);
    EXPECT_EQ(se[1].n, 11);
    EXPECT_NEAR(se[1].t - tap, 1.0, 1.0 / 60 + 1e-6);
    // The passage to the next room now takes the tap.
    EXPECT_TRUE(s.g.ok("press aPanelChanger nextstage").value("ran", false));
}

INSTANTIATE_TEST_SUITE_P(Spots, DoorLastPanel, ::testing::Values(0, 1, 2, 3));

TEST(SenkyakubanraiSet, ReloadWithTwoPanelsShowsOnlyThose) {
    SpotGame s;
    s.load();
    s.g.ok("call savemanage SetUseItemFlag kyaku_panel");
    s.g.ok("call savemanage SetUseItemFlag rai_panel");
    s.g.ok("scene SampleScene");
    for (int i = 0; i < 4; ++i) {
        // Indices 1 and 3 are kyaku_panel and rai_panel, the two flagged above.
        bool in = i == 1 || i == 3;
        EXPECT_EQ(shownField(s, kResults[i][0]), in) << i;
        EXPECT_EQ(shownField(s, kResults[i][1]), in) << i;
    }
    EXPECT_TRUE(shownField(s, "Close"));
    EXPECT_TRUE(s.ownShown("#NextRoomDoorLock"));
    expectAtari(s, true);

    // The two earlier flags are still saved, so these complete the set of four and the next load
    // must show the door open.
    for (const char* k : {"sen_panel", "ban_panel"})
        s.g.ok(std::string("call savemanage SetUseItemFlag ") + k);
    s.g.take();
    s.g.ok("scene SampleScene");
    EXPECT_FALSE(shownField(s, "Close"));
    EXPECT_FALSE(s.ownShown("#NextRoomDoorLock"));
    expectAtari(s, false);
    EXPECT_FALSE(shownField(s, "buttongard"));
    // The door is open straight after loading: no guard and no sound, so the opening is not played
    // again.
    EXPECT_TRUE(s.effects().empty());
}

} // namespace
