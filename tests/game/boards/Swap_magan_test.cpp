// The tile-swap board: picks, the picked look, swaps by world position, the order of the
// colours and the completion event.
#include "tests/game/boards/BoardKit.h"
#include "tests/game/boards/BoardRecipes.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

namespace {
// World position of a named tile. A name that is not in the scene gives 0, 0 and no failure.
std::pair<double, double> where(TestGame& g, const std::string& name) {
    SceneObject* o = findNamed(g.engine().scene()->root(), name);
    double x = 0, y = 0;
    if (o) o->worldPosition(x, y);
    return {x, y};
}
// The board's colours from its input list, which changes with the swaps.
json order(TestGame& g) { return g.ok("get Swap_magan input")["value"]; }
// Each name stands for two pictures: the plain look, such as aa, and the picked look with a 2
// added, aa2.
const char* kTiles[] = {"aa", "bb", "cc", "dd", "ee"};
} // namespace

TEST(Swap_magan, TwoPicksSwapTheTilesAndTheirColours) {
    TestGame g;
    startPlay(g);
    openBoard(g, "Swap_magan");
    EXPECT_EQ(order(g), json::array({"YELLOW", "PINK", "RED", "GREEN", "SILVER"}));
    for (const char* t : kTiles) EXPECT_FALSE(shown(g, std::string("Swap_magan.") + t + "2")) << t;
    // Both positions are read before the first tap, since the swap overwrites them.
    auto a = where(g, "Swap_magan_tile_aa");
    auto d = where(g, "Swap_magan_tile_dd");

    pressOk(g, "tap #Swap_magan_tile_aa");
    EXPECT_EQ(effects(g), std::vector<int>{9});
    // All five tiles are checked, so a pick that also changes another tile's look is caught.
    for (const char* t : kTiles) {
        bool picked = std::string(t) == "aa";
        EXPECT_EQ(shown(g, std::string("Swap_magan.") + t + "2"), picked) << t;
        EXPECT_EQ(shown(g, std::string("Swap_magan.") + t), !picked) << t;
    }
    pressOk(g, "tap #Swap_magan_tile_dd");
    EXPECT_EQ(effects(g), std::vector<int>{29});
    // The pairs are compared exactly, without a tolerance: each tile must take over the very
    // position the other one had.
    EXPECT_EQ(where(g, "Swap_magan_tile_aa"), d);
    EXPECT_EQ(where(g, "Swap_magan_tile_dd"), a);
    // Tiles aa and dd hold places 0 and 3, so YELLOW and GREEN change places and the other three
    // stay.
    EXPECT_EQ(order(g), json::array({"GREEN", "PINK", "RED", "YELLOW", "SILVER"}));
    for (const char* t : kTiles) {
        EXPECT_FALSE(shown(g, std::string("Swap_magan.") + t + "2")) << t;
        EXPECT_TRUE(shown(g, std::string("Swap_magan.") + t)) << t;
    }
    EXPECT_FALSE(flag(g, "swap_mazyan"));
}

TEST(Swap_magan, TheSameTileTwiceChangesNothingButThePickedLook) {
    TestGame g;
    startPlay(g);
    openBoard(g, "Swap_magan");
    auto c = where(g, "Swap_magan_tile_cc");
    pressOk(g, "tap #Swap_magan_tile_cc");
    EXPECT_TRUE(shown(g, "Swap_magan.cc2"));
    pressOk(g, "tap #Swap_magan_tile_cc");
    // The second tap on the same tile counts as a second pick and plays 29 like a real swap,
    // although position and order stay as they were.
    EXPECT_EQ(effects(g), (std::vector<int>{9, 29}));
    EXPECT_EQ(where(g, "Swap_magan_tile_cc"), c);
    EXPECT_EQ(order(g), json::array({"YELLOW", "PINK", "RED", "GREEN", "SILVER"}));
    EXPECT_FALSE(shown(g, "Swap_magan.cc2"));
    EXPECT_TRUE(shown(g, "Swap_magan.cc"));
    // The next tap is a first pick again.
    pressOk(g, "tap #Swap_magan_tile_bb");
    EXPECT_EQ(effects(g), std::vector<int>{9});
}

TEST(Swap_magan, TheSolveRaisesTheCompletionEvent) {
    TestGame g;
    startPlay(g);
    openBoard(g, "Swap_magan");
    EXPECT_FALSE(shown(g, "#Swap_magan_done"));
    Recipe r = swapRecipe();
    // All taps but the last, to show that the event is not raised before the order is complete.
    run(g, std::vector<std::string>(r.taps.begin(), r.taps.end() - 1));
    EXPECT_FALSE(shown(g, "#Swap_magan_done"));
    pressOk(g, r.taps.back());
    // Compared with the board's own answer list, so the colours are not repeated here.
    EXPECT_EQ(order(g), g.ok("get Swap_magan correct")["value"]);
    EXPECT_TRUE(shown(g, "#Swap_magan_done"));
    EXPECT_TRUE(flag(g, "swap_mazyan"));
    // A reload puts the tiles back in their starting order.
    g.ok("scene SampleScene");
    // The order is not kept over a reload but the solve is: the tiles start again while Close
    // stays hidden.
    EXPECT_EQ(order(g), json::array({"YELLOW", "PINK", "RED", "GREEN", "SILVER"}));
    EXPECT_FALSE(shown(g, "Swap_magan.Close"));
}
