// The state cells of the food-position and umbrella-pattern boards, and their checkers.
#include "tests/game/boards/BoardKit.h"
#include "tests/game/boards/BoardRecipes.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

TEST(StateCell, EachPressShowsTheNextStateAndAllHiddenStartsAgain) {
    struct Row {
        const char* checker;
        std::vector<std::string> states;
    };
    for (const Row& row : {Row{"reigai_A_tabemono", {"iti", "ni", "san"}},
                           Row{"reigai_A_kasa", {"iti", "ni", "san", "yon"}}}) {
        SCOPED_TRACE(row.checker);
        TestGame g;
        startPlay(g);
        openBoard(g, row.checker);
        std::string cell = std::string(row.checker) + "_cell1";
        // Checks every state of the cell, so a press that shows the next picture without hiding
        // the old one fails too.
        auto only = [&](std::size_t k) {
            for (std::size_t i = 0; i < row.states.size(); ++i)
                EXPECT_EQ(shown(g, "#" + cell + "_" + row.states[i]), i == k) << row.states[i];
        };
        only(0);
        for (std::size_t p = 1; p <= row.states.size(); ++p) {
            pressOk(g, "tap #" + cell);
            // The remainder gives the wrap: with three states, presses 1, 2 and 3 show states 1, 2
            // and 0.
            only(p % row.states.size());
        }
        EXPECT_EQ(effects(g), std::vector<int>(row.states.size(), 14));
        // With nothing showing, the cell has no current state to step from, and the press must
        // show the first one, not the second.
        for (auto& s : row.states) g.ok("setshown #" + cell + "_" + s + " false");
        pressOk(g, "tap #" + cell);
        only(0);
    }
}

TEST(StateCell, TheUmbrellaCheckerIgnoresTheCellItDoesNotList) {
    Recipe r = cellRecipes()[2];
    // The recipe is taken by its position in the list, so this stops the test if the list is
    // reordered.
    ASSERT_EQ(r.board, "reigai_A_kasa");
    // Cell 4 is left in its first, second or fourth state, and the board must solve each time.
    for (int extra : {0, 1, 3}) {
        SCOPED_TRACE(extra);
        TestGame g;
        startPlay(g);
        openBoard(g, r.board);
        for (int i = 0; i < extra; ++i) pressOk(g, "tap #reigai_A_kasa_cell4");
        run(g, r.taps);
        EXPECT_TRUE(flag(g, r.flag));
    }
}

TEST(PatternChecker, AnUnlistedStateShowingInsteadOfTheAnswerDoesNothing) {
    Recipe r = cellRecipes()[1];
    ASSERT_EQ(r.board, "reigai_A_tabemono");
    TestGame g;
    startPlay(g);
    openBoard(g, r.board);
    // The last entry is the press on the checker. It is held back so that the extra tap on cell 2
    // comes before the check.
    std::vector<std::string> taps(r.taps.begin(), r.taps.end() - 1);
    taps.push_back("tap #reigai_A_tabemono_cell2"); // cell 2 moves off its answer state
    run(g, taps);
    // Drops the sounds of the taps, so that the check below sees only what the checker's press
    // plays.
    g.take();
    pressOk(g, r.taps.back());
    EXPECT_FALSE(flag(g, r.flag));
    EXPECT_TRUE(g.take("se").empty());
    EXPECT_FALSE(shown(g, "reigai_A_tabemono.buttongard"));
}
