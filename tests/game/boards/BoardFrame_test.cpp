// The frame every board shares, board by board: the shortest run from the start look solves
// it at once; the finishing step gives arrows and bar back; a reload shows it open, and
// solving it again runs the solve steps again.
#include "tests/game/boards/BoardKit.h"
#include "tests/game/boards/BoardRecipes.h"

#include <algorithm>

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

namespace {

bool has(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// The run's last tap solves the board: flag at once, guard up, arrows and bar away; a tap
// is swallowed; after the finishing delay sound 11, covers hidden, arrows and bar back.
void solveAndFinish(TestGame& g, const Recipe& r) {
    const std::string b = r.board;
    std::vector<std::string> before(r.taps.begin(), r.taps.end() - 1);
    run(g, before);
    EXPECT_FALSE(flag(g, r.flag)) << b << ": solved before its last tap";
    for (auto& c : r.covers) EXPECT_TRUE(shown(g, c)) << c;
    g.take();
    pressOk(g, r.taps.back());
    EXPECT_TRUE(flag(g, r.flag)) << b;
    EXPECT_GE(storeWrites(g), 1) << b << ": the flag is saved at once";
    EXPECT_TRUE(shown(g, b + ".buttongard")) << b;
    EXPECT_FALSE(shown(g, b + ".Arrow")) << b;
    EXPECT_FALSE(shown(g, b + ".Slotpanel")) << b;
    EXPECT_FALSE(has(effects(g), 11)) << b;
    g.ok("advance 0.3");
    json again = g.ok(r.taps.back());
    EXPECT_FALSE(again["ran"].get<bool>()) << b << ": a tap during the solve reached the board";
    g.ok("advance " + std::to_string(r.finish - 0.3 + 0.02));
    EXPECT_TRUE(has(effects(g), 11)) << b;
    for (auto& c : r.covers) EXPECT_FALSE(shown(g, c)) << c;
    EXPECT_TRUE(shown(g, b + ".Arrow")) << b;
    EXPECT_TRUE(shown(g, b + ".Slotpanel")) << b;
    EXPECT_TRUE(shown(g, b + ".buttongard")) << b << ": a solved board stays guarded";
    json late = g.ok(r.taps.back());
    EXPECT_FALSE(late["ran"].get<bool>()) << b << ": a tap after the solve reached the board";
}

} // namespace

TEST(BoardFrame, EachBoardSolvesFinishesAndRestoresOnReload) {
    for (const Recipe& r : allRecipes()) {
        SCOPED_TRACE(r.board);
        TestGame g;
        startPlay(g);
        run(g, r.setup);
        openBoard(g, r.board);
        EXPECT_FALSE(shown(g, r.board + ".buttongard"));
        solveAndFinish(g, r);

        // A reload: open, unguarded, and the same run solves it again.
        g.ok("scene SampleScene");
        openBoard(g, r.board);
        for (auto& c : r.covers) EXPECT_FALSE(shown(g, c)) << c;
        EXPECT_FALSE(shown(g, r.board + ".buttongard"));
        g.take();
        std::vector<std::string> before(r.taps.begin(), r.taps.end() - 1);
        run(g, before);
        g.take();
        pressOk(g, r.taps.back());
        EXPECT_GE(storeWrites(g), 1) << "the solve steps ran again";
        EXPECT_TRUE(shown(g, r.board + ".buttongard"));
        EXPECT_FALSE(shown(g, r.board + ".Arrow"));
        g.ok("advance " + std::to_string(r.finish + 0.02));
        EXPECT_TRUE(has(effects(g), 11));
        EXPECT_TRUE(shown(g, r.board + ".Arrow"));
    }
}

TEST(BoardFrame, TheMarkBoardAndTheNumberBoardOfThePetalsShareTheirFlag) {
    for (bool markFirst : {true, false}) {
        SCOPED_TRACE(markFirst ? "mark board solved" : "number board solved");
        TestGame g;
        startPlay(g);
        Recipe solved = markFirst ? markRecipes()[8] : checkerRecipes()[3];
        Recipe other = markFirst ? checkerRecipes()[3] : markRecipes()[8];
        ASSERT_EQ(solved.flag, "image_hanabira");
        ASSERT_EQ(other.flag, "image_hanabira");
        run(g, solved.setup);
        openBoard(g, solved.board);
        run(g, solved.taps);
        g.ok("scene SampleScene");
        openBoard(g, other.board);
        EXPECT_FALSE(shown(g, other.board + ".Close"));
        EXPECT_FALSE(shown(g, other.board + ".buttongard"));
    }
}
