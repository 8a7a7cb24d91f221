// The two panda dolls go into the box one at a time; the second runs the closing sequence.
#include "tests/game/spots/SpotGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::game;
using bm::test::SpotGame;

namespace {

// Fields of panda_set that belong to one doll; the three are expected to switch together.
const std::vector<std::string> kPonpon{"pandaitem1", "pandaitem11", "pandaitem111"};
const std::vector<std::string> kTyontyon{"pandaitem2", "pandaitem22", "pandaitem222"};

void expectShown(SpotGame& s, const std::vector<std::string>& objects, bool shown,
                 const std::string& when) {
    for (auto& o : objects) EXPECT_EQ(s.ownShown("panda_set." + o), shown) << o << " " << when;
}

// firstObjects must be the objects of first and secondObjects those of second, since the test
// checks each list right after placing that doll.
struct Order {
    const char* name;
    ItemType first, second;
    std::vector<std::string> firstObjects, secondObjects;
};

void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }

class PandaOrder : public ::testing::TestWithParam<Order> {};

TEST_P(PandaOrder, FirstDollIsPlacedSecondRunsTheSequence) {
    const Order& o = GetParam();
    SpotGame s;
    s.load();
    s.g.ok("goto Panel22");
    expectShown(s, kPonpon, false, "at load");
    expectShown(s, kTyontyon, false, "at load");
    s.give(o.first);
    s.give(o.second);

    s.select(o.first);
    // Drops the selection's sound, so the single sound counted below is that of the placement.
    s.g.take();
    EXPECT_TRUE(s.g.ok("press panda_set OnThis").value("ran", false));
    auto se = s.effects();
    ASSERT_EQ(se.size(), 1u);
    EXPECT_EQ(se[0].n, 3);
    expectShown(s, o.firstObjects, true, "after the first doll");
    expectShown(s, o.secondObjects, false, "after the first doll");
    // The first doll leaves arrows, bar and Close as they were; hiding them is part of the closing
    // sequence, which needs both dolls.
    EXPECT_TRUE(s.ownShown("#Arrows"));
    EXPECT_TRUE(s.ownShown("panda_set.Slotopanel"));
    EXPECT_TRUE(s.ownShown("panda_set.Close"));
    EXPECT_TRUE(s.usedFlag(o.first));
    // Two seconds is twice the delay of the closing sequence, so one started by mistake would have
    // played its sound 11 by now.
    s.runTo(s.now() + 2);
    EXPECT_TRUE(s.effects().empty()) << "no delayed step after a placement";

    s.select(o.second);
    s.g.take();
    EXPECT_TRUE(s.g.ok("press panda_set OnThis").value("ran", false));
    double tap = s.now();
    expectShown(s, o.secondObjects, true, "after the second doll");
    // From the tap until the sequence ends the player can neither leave nor use the bar, and the
    // guard lies over the box.
    EXPECT_FALSE(s.ownShown("#Arrows"));
    EXPECT_FALSE(s.ownShown("panda_set.Slotopanel"));
    EXPECT_FALSE(s.ownShown("panda_set.buttonoff"));
    EXPECT_TRUE(s.ownShown("panda_set.buttongard"));
    // The guard takes the taps on the box meanwhile.
    auto hit = s.g.ok("tap #panda_set_tap");
    // The default of true makes a reply without ran fail, so the tap passes only if it is reported
    // as not run.
    EXPECT_FALSE(hit.value("ran", true));
    EXPECT_EQ(hit.value("hit", ""), "panda_set_buttongard");

    // Close must still be there one frame before the second is up and gone one frame after it,
    // when arrows and bar return as well.
    s.runTo(tap + 1 - 1.0 / 60);
    EXPECT_TRUE(s.ownShown("panda_set.Close"));
    s.runTo(tap + 1 + 1.0 / 60);
    EXPECT_FALSE(s.ownShown("panda_set.Close"));
    EXPECT_TRUE(s.ownShown("#Arrows"));
    EXPECT_TRUE(s.ownShown("panda_set.Slotopanel"));
    EXPECT_FALSE(s.ownShown("panda_set.buttongard"));
    se = s.effects();
    // Sound 3 is the placement, as with the first doll, and 11 the end of the sequence. The tap on
    // the guard in between must add none.
    ASSERT_EQ(se.size(), 2u);
    EXPECT_EQ(se[0].n, 3);
    EXPECT_EQ(se[1].n, 11);
    // One frame of tolerance, because the delayed step can run no earlier than the frame that
    // reaches the second; 1e-6 absorbs rounding.
    EXPECT_NEAR(se[1].t - tap, 1.0, 1.0 / 60 + 1e-6);
}

// Both orders run the same body, which shows that the sequence depends on the box being full and
// not on which doll comes last.
INSTANTIATE_TEST_SUITE_P(Spots, PandaOrder,
                         ::testing::Values(Order{"TyontyonFirst", ItemType::panda_tyontyon,
                                                 ItemType::panda_ponpon, kTyontyon, kPonpon},
                                           Order{"PonponFirst", ItemType::panda_ponpon,
                                                 ItemType::panda_tyontyon, kPonpon, kTyontyon}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PandaSet, OtherItemOrNothingChangesNothing) {
    SpotGame s;
    s.load();
    s.g.ok("goto Panel22");
    s.g.ok("press panda_set OnThis");
    s.giveAndSelect(ItemType::kankiri);
    s.g.take();
    s.g.ok("press panda_set OnThis");
    EXPECT_TRUE(s.effects().empty());
    // An item that does not belong here is not used up.
    EXPECT_GE(s.slotOf(ItemType::kankiri), 0);
    expectShown(s, kPonpon, false, "");
    expectShown(s, kTyontyon, false, "");
}

// The use flags alone decide the look after a reload. With one set, Close stays; with both, it is
// gone at once, without guard or sound, so the sequence is not run again.
TEST(PandaSet, ReloadRestoresHalfAndFullBoxes) {
    SpotGame s;
    s.load();
    s.g.ok("call savemanage SetUseItemFlag panda_ponpon");
    s.g.ok("scene SampleScene");
    expectShown(s, kPonpon, true, "one doll in");
    expectShown(s, kTyontyon, false, "one doll in");
    EXPECT_TRUE(s.ownShown("panda_set.Close"));

    s.g.ok("call savemanage SetUseItemFlag panda_tyontyon");
    // Taken before the scene is loaded again, so the check for silence covers what the reload
    // itself emits.
    s.g.take();
    s.g.ok("scene SampleScene");
    expectShown(s, kPonpon, true, "both in");
    expectShown(s, kTyontyon, true, "both in");
    EXPECT_FALSE(s.ownShown("panda_set.Close"));
    EXPECT_FALSE(s.ownShown("panda_set.buttongard"));
    EXPECT_TRUE(s.effects().empty());
}

} // namespace
