// Where a spot yields a new item, the item's pick-up lies under the spot's covers: it cannot
// be taken before the spot is used and can be taken once its sequence is over. Each spot also
// stands in the view the room plan gives it.
#include "tests/game/spots/SpotGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::game;
using bm::test::SpotGame;

namespace {

// One spot and the item it yields. Most spots take a single use; meke_last needs its four
// ingredients in recipe order.
struct HeldBack {
    const char* spot;
    std::vector<std::pair<std::string, ItemType>> uses; // (operation, item) in order
    // Serves both as the type in the object selector and as a name looked up in the item enum, so
    // it must match an enum name exactly.
    const char* pickup;
    // Applied after each use, not just the last, so it has to cover the spot's longest step: 2.5 s
    // for meke_last, whose meat takes 2 s.
    double wait; // until the sequence is over
};

void PrintTo(const HeldBack& c, std::ostream* os) { *os << c.spot; }

class SpotPickup : public ::testing::TestWithParam<HeldBack> {};

TEST_P(SpotPickup, PickUpIsReachableOnlyAfterTheSpotIsUsed) {
    const HeldBack& c = GetParam();
    SpotGame s;
    s.load();
    std::string target = std::string("Pickupobj[type=") + c.pickup + "]";
    // The view is asked for rather than written down; the pick-up must stand in the same one, or
    // it could not be taken where the spot is used.
    std::string view = s.g.ok(std::string("locate ") + c.spot).value("panel", "");
    EXPECT_EQ(s.g.ok("locate " + target).value("panel", ""), view);
    s.g.ok("goto " + view);
    // The default of true makes a reply without ran fail instead of passing as a refused press.
    EXPECT_FALSE(s.g.ok("press " + target + " OnclickObj").value("ran", true))
        << "taken before the spot was used";
    // The pick-up is there from the start, so the press above failed because of the covers and not
    // because the object was missing.
    EXPECT_TRUE(s.visible(target));

    for (auto& [op, item] : c.uses) {
        s.giveAndSelect(item);
        ASSERT_TRUE(s.g.ok(std::string("press ") + c.spot + " " + op).value("ran", false)) << op;
        // The sequence has to end before the next use, because the guard would otherwise still
        // take the press.
        s.runTo(s.now() + c.wait);
    }
    // This spot does not give arrows and bar back by itself when its sequence ends; its own
    // control has to be pressed first.
    if (std::string(c.spot) == "sumahoi_set") s.g.ok("press sumahoi_set slotpanelon");
    auto r = s.g.ok("press " + target + " OnclickObj");
    EXPECT_TRUE(r.value("ran", false)) << r.dump();
    // A press that ran is not enough: the item must also have arrived in the bar.
    EXPECT_GE(s.slotOf(static_cast<ItemType>(*itemTypeEnum().find(c.pickup))), 0);
}

// The wait of 7 s for sumahoi_set outlasts its roulette, which ends by itself about 6.5 s after
// the tap. The spot's name doubles as the test name, so a spot can be listed just once.
INSTANTIATE_TEST_SUITE_P(
    Spots, SpotPickup,
    ::testing::Values(
        HeldBack{"kyuusu_set", {{"OnThis", ItemType::kyuusu}}, "kyuusu2", 3.5},
        HeldBack{"gyouza_set", {{"OnThis", ItemType::gyouza}}, "yaki_gyouza", 3.5},
        HeldBack{"yakigyouza_set", {{"OnThis", ItemType::yaki_gyouza}}, "kyaku_panel", 1.5},
        HeldBack{"kankiri_set", {{"OnThis", ItemType::kankiri}}, "tama", 1.5},
        HeldBack{"tyuugokunaihu_set", {{"OnThis", ItemType::tyuugokunaifu}}, "makimono", 2.5},
        HeldBack{"mabodouhu_set", {{"OnThis", ItemType::mabodouhu}}, "saigonohana", 5.5},
        HeldBack{"sumahoi_set", {{"OnThis", ItemType::sumaho}}, "sumaho2", 7},
        HeldBack{"meke_last",
                 {{"hikiniku_in", ItemType::hikiniku},
                  {"hidennotare_in", ItemType::hidennotare},
                  {"touhu_in", ItemType::touhu_cut},
                  {"konegi_in", ItemType::konegi}},
                 "mabodouhu",
                 2.5}),
    [](const auto& info) { return std::string(info.param.spot); });

TEST(SpotPlacement, EverySpotStandsInItsViewOfTheRoomPlan) {
    SpotGame s;
    s.load();
    const std::pair<const char*, const char*> plan[] = {
        {"panda_set", "Panel22"},        {"dora_set", "Panel23"},
        {"mazyanhai_set", "Panel05"},    {"doraiba_set", "Panel010"},
        {"sumahoi_set", "Panel39"},      {"senkyakubanrai_set", "Panel26"},
        {"huda_set", "Panel398"},        {"gyouza_set", "last01"},
        {"yakigyouza_set", "last15"},    {"kyuusu_set", "last06"},
        {"meke_last", "last02"},         {"kyuusu2_set", "next12"},
        {"mabodouhu_set", "next13"},     {"dai_set", "next16"},
        {"tyuugokunaihu_set", "next28"}, {"kankiri_set", "next26"},
        {"terebirimokon_set", "next22"}, {"tama_set", "next294"},
        {"saigonohana_set", "next29"},   {"saigonokagi_set", "Panel32"},
    };
    for (auto& [spot, view] : plan) {
        // value() with a literal default returns a std::string, so this compares the text and not
        // two pointers.
        EXPECT_EQ(s.g.ok(std::string("locate ") + spot).value("panel", ""), view) << spot;
        // Its tap area is on screen in that view.
        s.g.ok(std::string("goto ") + view);
        // meke_last has one method per ingredient; hikiniku_in is the one whose area lies on top
        // in a fresh scene.
        std::string op = std::string(spot) == "meke_last" ? "hikiniku_in" : "OnThis";
        auto r = s.g.ok(std::string("press ") + spot + " " + op);
        // Nothing is selected, so ran tells that the press reached the spot's method, not that the
        // spot accepted an item.
        EXPECT_TRUE(r.value("ran", false)) << spot;
        // Closes any message the press may have opened, so that it cannot lie over the next spot.
        s.g.ok("call GameinMessage UHisePanel");
    }
}

} // namespace
