// The eight word and number checkers: a wrong label or an unmet precondition is answered by
// nothing; the right labels with the precondition solve the board.
#include "tests/game/boards/BoardKit.h"
#include "tests/game/boards/BoardRecipes.h"

#include <algorithm>

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

TEST(WordChecker, OneLabelOffOrAnUnmetPreconditionDoesNothing) {
    auto recipes = checkerRecipes();
    ASSERT_EQ(recipes.size(), 8u);
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.board);
        TestGame g;
        startPlay(g);
        openBoard(g, r.board);
        // All labels right but the last, which is one step short.
        std::vector<std::string> taps(r.taps.begin(), r.taps.end() - 1);
        // A recipe ends with the press that steps the last label into place, followed by the press
        // on the check. Both are held back here, and the check is pressed first.
        std::string lastInput = taps.back();
        taps.pop_back();
        run(g, taps);
        g.take();
        pressOk(g, r.taps.back());
        EXPECT_FALSE(flag(g, r.flag));
        EXPECT_TRUE(g.take("se").empty()) << "a wrong word is answered by nothing";
        EXPECT_FALSE(shown(g, r.board + ".buttongard"));
        EXPECT_TRUE(shown(g, r.board + ".Close"));

        // This completes the labels, so from here on only a missing precondition can hold the
        // solve back.
        pressOk(g, lastInput);
        g.take();
        pressOk(g, r.taps.back());
        // A recipe without a setup has no precondition, and the check just pressed has already
        // solved its board.
        if (!r.setup.empty()) {
            EXPECT_FALSE(flag(g, r.flag)) << "solved without its precondition";
            EXPECT_FALSE(shown(g, r.board + ".buttongard"));
            // Gives a delayed sound time to be heard before the silence is checked.
            g.ok("advance 1.1");
            EXPECT_TRUE(g.take("se").empty());
            run(g, r.setup);
            // Only the check is pressed again; the labels have kept their right texts through the
            // refused try.
            pressOk(g, r.taps.back());
        }
        EXPECT_TRUE(flag(g, r.flag));
        EXPECT_TRUE(shown(g, r.board + ".buttongard"));
        // The arrow is still hidden straight after the solve, while the guard is already up.
        EXPECT_FALSE(shown(g, r.board + ".Arrow"));
    }
}

TEST(WordChecker, TheBoardsThatUseUpAnItemSetItsUsedFlagAndTakeItFromTheBar) {
    struct Row {
        const char* board;
        const char* item;
    };
    for (Row row : {Row{"WDA_kagami_suuzi", "kami_hinto"}, Row{"WDA_syuuzi_4989", "syuuzi"}}) {
        // The item may have left the bar before the solve, so the board is tried both with and
        // without it there.
        for (bool inBar : {true, false}) {
            SCOPED_TRACE(std::string(row.board) +
                         (inBar ? " with the item in the bar" : " with the item gone"));
            checkItemUsedUp(checkerRecipes(), row.board, row.item, inBar);
        }
    }
}

TEST(WordChecker, TheCheckReadsTheLabelsExactly) {
    TestGame g;
    startPlay(g);
    openBoard(g, "WDA_hope");
    // Writes one letter into each label, H, O, P and a small e, bypassing the wheels.
    for (int i = 1; i <= 4; ++i)
        g.ok("settext #WDA_hope_label" + std::to_string(i) + " " +
             std::string("HOPe").substr(static_cast<std::size_t>(i - 1), 1));
    pressOk(g, "press WDA_hope CheckClear");
    EXPECT_FALSE(flag(g, "word_mado_hope"));
    // Only the fourth label changes, from e to E, so the letter's case alone decided the refusal
    // above.
    g.ok("settext #WDA_hope_label4 E");
    pressOk(g, "press WDA_hope CheckClear");
    EXPECT_TRUE(flag(g, "word_mado_hope"));
}
