// The eleven mark boards: each press steps one position through the board's K marks and
// back; a met answer whose precondition fails stays unsolved until a position is cycled.
#include "tests/game/boards/BoardKit.h"
#include "tests/game/boards/BoardRecipes.h"

#include "game/boards/MarkBoard.h"

#include <algorithm>
#include <set>

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

namespace {
struct MarkCase {
    const char* board;
    int marks;
    int positions;
    // The precondition, made true by this command; empty when the board has none.
    const char* precondition;
};
const MarkCase kMarkBoards[] = {
    {"IM_greenpeace", 8, 3, ""},
    {"IM_hasiire", 3, 6, "call savemanage SetUseItemFlag doraiba"},
    {"IM_menu", 7, 4, ""},
    {"IM_omiyage", 5, 5, ""},
    {"IM_peyoey", 3, 5, "call savemanage SetGetItemFlag sumaho2"},
    {"IM_tyuukadana", 6, 4, ""},
    {"IM_bunryou", 4, 4, "call savemanage SetGetItemFlag makimono"},
    {"IM_byoubu", 3, 5, ""},
    {"IM_hanabira", 5, 5, ""},
    {"IM_kingyobati", 4, 5, ""},
    {"IM_sensu", 6, 5, "call savemanage SetUseItemFlag tama"},
};
} // namespace

TEST(MarkBoard, EachPositionCyclesItsMarksAndAPreconditionHoldsTheSolveBack) {
    auto recipes = markRecipes();
    ASSERT_EQ(recipes.size(), std::size(kMarkBoards));
    for (std::size_t k = 0; k < recipes.size(); ++k) {
        const MarkCase& c = kMarkBoards[k];
        const Recipe& r = recipes[k];
        SCOPED_TRACE(c.board);
        ASSERT_EQ(r.board, c.board);
        TestGame g;
        startPlay(g);
        openBoard(g, c.board);
        const std::string b = c.board;

        // The board's own pictures of its marks, one for each mark.
        auto* board = dynamic_cast<game::MarkBoard*>(
            findNamed(g.engine().scene()->root(), b)->behaviour(b));
        ASSERT_NE(board, nullptr);
        const std::vector<std::string> sprites = board->resourceSprites;
        ASSERT_EQ(sprites.size(), static_cast<std::size_t>(c.marks));
        EXPECT_EQ(std::set<std::string>(sprites.begin(), sprites.end()).size(), sprites.size());

        // Every position: K presses show marks 1 ... K-1 and then mark 0 again, with sound 14.
        for (int p = 0; p < c.positions; ++p) {
            std::string press = "press " + b + " OnMarkButton " + std::to_string(p);
            std::string picture = "picture " + b + ".buttons[" + std::to_string(p) + "]";
            for (int i = 1; i <= c.marks; ++i) {
                pressOk(g, press);
                EXPECT_EQ(g.ok(picture)["picture"], sprites[static_cast<std::size_t>(i % c.marks)])
                    << press << " #" << i;
            }
            EXPECT_EQ(effects(g), std::vector<int>(static_cast<std::size_t>(c.marks), 14));
        }
        EXPECT_FALSE(flag(g, r.flag));

        std::string precondition = c.precondition;
        if (precondition.empty()) continue;
        // The answer met without its precondition: no solve, no sound, no guard.
        run(g, r.taps);
        EXPECT_FALSE(flag(g, r.flag));
        EXPECT_FALSE(shown(g, b + ".buttongard"));
        EXPECT_TRUE(shown(g, b + ".Close"));
        g.ok("advance 1.1");
        for (int n : effects(g)) EXPECT_EQ(n, 14);
        // With the precondition met, one position cycled through all K marks solves it.
        g.ok(precondition);
        std::string last = r.taps.back();
        for (int i = 0; i < c.marks; ++i) {
            EXPECT_FALSE(flag(g, r.flag)) << "solved after " << i << " of the cycling presses";
            pressOk(g, last);
        }
        EXPECT_TRUE(flag(g, r.flag));
        EXPECT_TRUE(shown(g, b + ".buttongard"));
    }
}

TEST(MarkBoard, TheBoardsThatUseUpAnItemSetItsUsedFlagAndTakeItFromTheBar) {
    struct Row {
        const char* board;
        const char* item;
    };
    for (Row row : {Row{"IM_peyoey", "sumaho2"}, Row{"IM_bunryou", "makimono"}}) {
        for (bool inBar : {true, false}) {
            SCOPED_TRACE(std::string(row.board) +
                         (inBar ? " with the item in the bar" : " with the item gone"));
            checkItemUsedUp(markRecipes(), row.board, row.item, inBar);
        }
    }
}

TEST(MarkBoard, ThePressOutsideThePositionsChangesNothing) {
    TestGame g;
    startPlay(g);
    openBoard(g, "IM_greenpeace");
    auto picture = [&](int p) {
        return g.ok("picture IM_greenpeace.buttons[" + std::to_string(p) + "]")["picture"];
    };
    std::vector<json> before;
    for (int p = 0; p < 3; ++p) before.push_back(picture(p));
    g.ok("call IM_greenpeace OnMarkButton 3");
    g.ok("call IM_greenpeace OnMarkButton -1");
    EXPECT_TRUE(effects(g).empty());
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(picture(p), before[static_cast<std::size_t>(p)]) << "position " << p;
}
