// The press-order boards: the 0.2 s press look behind the guard, the wrong fifth press, the
// preconditions, leaving by the back button, and the gong's staged opening.
#include "tests/game/boards/BoardKit.h"
#include "tests/game/boards/BoardRecipes.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

namespace {
// The board's own list of recorded button numbers, read afresh on each call, so a result kept from
// before a press does not follow later changes.
json inputs(TestGame& g, const std::string& board) {
    return g.ok("get " + board + " userInputs")["value"];
}

// Looks a recipe up by board name and returns a copy. A name that matches none gives an empty
// Recipe, with no setup, no taps and an empty flag name.
Recipe recipe(const std::string& board) {
    for (auto& r : orderRecipes())
        if (r.board == board) return r;
    return {};
}
} // namespace

TEST(PressOrderBoard, APressShowsItsLookForAFifthOfASecondBehindTheGuard) {
    struct Row {
        const char* board;
        int button;
        // The scene objects are named in full because the boards name them differently: button 0
        // is imageup1 on OS_kazari but left on OS_panda.
        const char* rest;    // hidden while pressed
        const char* pressed; // shown while pressed ("" for none)
    };
    const Row rows[] = {
        {"OS_kazari", 0, "OS_kazari.imageup1", "OS_kazari.imagedown1"},
        {"OS_kazari", 3, "OS_kazari.imageup4", "OS_kazari.imagedown4"},
        {"OS_kyonsypanda", 2, "OS_kyonsypanda.imageup3", "OS_kyonsypanda.imagedown3"},
        {"OS_panda", 0, "OS_panda.left", "OS_panda.left2"},
        {"OS_panda", 1, "OS_panda.right", "OS_panda.right2"},
        {"OS_dora", 1, "OS_dora.osihide2", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.board) + " " + std::to_string(row.button));
        TestGame g;
        startPlay(g);
        openBoard(g, row.board);
        std::string b = row.board;
        std::string press = "press " + b + " OnButton " + std::to_string(row.button);
        pressOk(g, press);
        // Timeline of the press look: (seconds after the press, pressed look, guard).
        struct Step {
            double t;
            bool pressed;
        };
        double now = 0;
        // The times bracket the 0.2 s limit closely, at 0.18 and 0.21. They count from the press,
        // while advance takes a step, so the loop passes the difference: 0, 0.1, 0.08, 0.03 and
        // 0.29.
        for (Step s : {Step{0, true}, Step{0.1, true}, Step{0.18, true}, Step{0.21, false},
                       Step{0.5, false}}) {
            g.ok("advance " + std::to_string(s.t - now));
            now = s.t;
            EXPECT_EQ(!shown(g, row.rest), s.pressed) << "t=" << s.t;
            // OS_dora has an empty name here, as its button only hides a picture, so there is no
            // second object to look up.
            if (*row.pressed) {
                EXPECT_EQ(shown(g, row.pressed), s.pressed) << "t=" << s.t;
            }
            EXPECT_EQ(shown(g, b + ".buttongard"), s.pressed) << "t=" << s.t;
            // The command itself succeeds while the guard is up, but the press must not run. That
            // is why ok is used here and pressOk for the presses that have to get through.
            if (s.pressed) {
                json r = g.ok(press);
                EXPECT_FALSE(r["ran"].get<bool>()) << "a press at t=" << s.t << " reached the board";
            }
        }
        // The three presses tried at 0, 0.1 and 0.18 s left no entry, so the list still holds just
        // the first one. The press after the guard has gone makes it two.
        EXPECT_EQ(inputs(g, b), json::array({row.button}));
        pressOk(g, press);
        EXPECT_EQ(inputs(g, b).size(), 2u);
    }
}

TEST(PressOrderBoard, AWrongFifthPressForgetsThePresses) {
    struct Row {
        const char* board;
        std::vector<int> wrong;
        std::vector<int> sounds; // after the fifth press
    };
    const Row rows[] = {
        {"OS_dora", {1, 2, 0, 2, 0}, {10}},
        {"OS_kazari", {3, 0, 1, 0, 3}, {3, 4}},
        {"OS_panda", {1, 1, 0, 0, 0}, {28, 4}},
        {"OS_kyonsypanda", {0, 2, 1, 0, 2}, {14, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.board);
        TestGame g;
        startPlay(g);
        // The precondition is met first, so that the order of the presses is the only thing left
        // to make the fifth one wrong.
        run(g, recipe(row.board).setup);
        openBoard(g, row.board);
        auto taps = orderTaps(row.board, row.wrong);
        run(g, std::vector<std::string>(taps.begin(), taps.end() - 1));
        EXPECT_EQ(inputs(g, row.board).size(), 4u) << "no sign before the fifth press";
        // The wait outlasts the 0.2 s press look, and take drops the events so far. What is
        // collected below then belongs to the fifth press alone.
        g.ok("advance 0.25");
        g.take();
        pressOk(g, taps.back());
        std::vector<int> se;
        bool logged = false;
        // Sounds and the log line come out of the same batch of events, so both are picked up in
        // one pass; a second take would no longer find them.
        for (auto& e : g.take()) {
            if (e["type"] == "se") se.push_back(e["n"].get<int>());
            if (e["type"] == "log" && e["text"] == "リセット") logged = true;
        }
        // The order counts: the button's own sound comes first and 4 after it. OS_dora gives only
        // its press sound, 10, so there the log line and the emptied list show the reset.
        EXPECT_EQ(se, row.sounds);
        EXPECT_TRUE(logged);
        EXPECT_EQ(inputs(g, row.board), json::array());
        EXPECT_FALSE(flag(g, recipe(row.board).flag));
        // The next press is the first of a new sequence; the right one then solves.
        g.ok("advance 0.25");
        run(g, recipe(row.board).taps);
        EXPECT_TRUE(flag(g, recipe(row.board).flag));
    }
}

TEST(PressOrderBoard, TheRightSequenceWithoutItsPreconditionIsAWrongOne) {
    for (const char* board : {"OS_panda", "OS_kyonsypanda"}) {
        SCOPED_TRACE(board);
        Recipe r = recipe(board);
        TestGame g;
        startPlay(g);
        openBoard(g, board);
        // The setup is left out on purpose: the presses are right and only the precondition is
        // missing.
        run(g, std::vector<std::string>(r.taps.begin(), r.taps.end() - 1));
        g.take();
        pressOk(g, r.taps.back());
        std::vector<int> se = effects(g);
        // An assertion and not an expectation, because back() on an empty vector is undefined.
        ASSERT_FALSE(se.empty());
        EXPECT_EQ(se.back(), 4);
        EXPECT_FALSE(flag(g, r.flag));
        EXPECT_EQ(inputs(g, board), json::array());
        // Long enough for a delayed opening to show itself, and for the guard of the last press to
        // drop.
        g.ok("advance 1.2");
        EXPECT_TRUE(shown(g, r.board + ".Close"));
        EXPECT_FALSE(shown(g, r.board + ".buttongard"));
        // The precondition is met with the board still open, and the same presses then solve it,
        // so the refusal leaves nothing behind that blocks a later try.
        run(g, r.setup);
        g.ok("advance 0.25");
        run(g, r.taps);
        EXPECT_TRUE(flag(g, r.flag));
    }
}

TEST(PressOrderBoard, FourPressesTheBackButtonAndAReturnLeaveAnEmptyList) {
    for (const Recipe& r : orderRecipes()) {
        SCOPED_TRACE(r.board);
        TestGame g;
        startPlay(g);
        run(g, r.setup);
        openBoard(g, r.board);
        // The panel is remembered by name so that the test can tell that the back button left it,
        // and can return to it afterwards.
        std::string view = g.ok("view")["panel"];
        run(g, std::vector<std::string>(r.taps.begin(), r.taps.end() - 2));
        EXPECT_EQ(inputs(g, r.board).size(), 4u);
        g.ok("advance 0.25");
        pressOk(g, "press aPanelChanger OnBackButton");
        EXPECT_NE(g.ok("view")["panel"], view);
        // Checked before the return: leaving the board is what empties the list, not opening it
        // again.
        EXPECT_EQ(inputs(g, r.board), json::array());
        g.ok("goto " + view);
        // The full right sequence now solves: nothing of the four presses is left.
        run(g, r.taps);
        EXPECT_TRUE(flag(g, r.flag));
    }
}

TEST(PressOrderBoard, AValueThatIsNoButtonRecordsNothing) {
    struct Row {
        const char* board;
        int type;
        std::vector<int> sounds;
    };
    // Each value lies outside the board's buttons. OS_kazari and OS_kyonsypanda still play their
    // press sound for it, while OS_panda and OS_dora stay silent; none of them records the value
    // or raises the guard.
    for (const Row& row : {Row{"OS_kazari", 4, {3}}, Row{"OS_kyonsypanda", 9, {14}},
                           Row{"OS_panda", 2, {}}, Row{"OS_dora", 3, {}}}) {
        SCOPED_TRACE(row.board);
        TestGame g;
        startPlay(g);
        openBoard(g, row.board);
        g.ok(std::string("call ") + row.board + " OnButton " + std::to_string(row.type));
        EXPECT_EQ(effects(g), row.sounds);
        EXPECT_EQ(inputs(g, row.board), json::array());
        EXPECT_FALSE(shown(g, std::string(row.board) + ".buttongard"));
    }
}

TEST(PressOrderBoard, TheGongOpensInStages) {
    Recipe r = recipe("OS_dora");
    TestGame g;
    startPlay(g);
    openBoard(g, "OS_dora");
    EXPECT_FALSE(shown(g, "OS_dora.itemOn"));
    run(g, std::vector<std::string>(r.taps.begin(), r.taps.end() - 1));
    g.take();
    pressOk(g, r.taps.back());
    struct Row {
        double t;
        bool close, close2, close3, close4, itemOn, arrow, guard;
        // Reading the sounds empties them, so each row lists only what was played after the row
        // before it.
        std::vector<int> sounds; // since the previous row
    };
    // The guard is up twice for different reasons. The press look holds it until 0.2 s, it is down
    // at 0.21, and from 0.23 the opening holds it. The four covers then go one by one, about a
    // second apart, and the item, arrow and slot panel appear with the last.
    const Row rows[] = {
        {0.0, true, true, true, true, false, false, true, {10}},
        {0.21, true, true, true, true, false, false, false, {}},
        {0.23, true, true, true, true, false, false, true, {}},
        {1.02, false, true, true, true, false, false, true, {13}},
        {2.02, false, false, true, true, false, false, true, {}},
        {3.02, false, false, false, true, false, false, true, {}},
        {4.02, false, false, false, false, true, true, true, {11}},
    };
    double now = 0;
    for (const Row& row : rows) {
        // Row times count from the fifth press, so the step is the difference: from 0.23 to 1.02
        // the game advances 0.79 s.
        g.ok("advance " + std::to_string(row.t - now));
        now = row.t;
        SCOPED_TRACE("t=" + std::to_string(row.t));
        EXPECT_EQ(shown(g, "OS_dora.Close"), row.close);
        EXPECT_EQ(shown(g, "OS_dora.Close2"), row.close2);
        EXPECT_EQ(shown(g, "OS_dora.Close3"), row.close3);
        EXPECT_EQ(shown(g, "OS_dora.Close4"), row.close4);
        EXPECT_EQ(shown(g, "OS_dora.itemOn"), row.itemOn);
        EXPECT_EQ(shown(g, "OS_dora.Arrow"), row.arrow);
        // Slotpanel appears together with the arrow, so it shares that column.
        EXPECT_EQ(shown(g, "OS_dora.Slotpanel"), row.arrow);
        EXPECT_EQ(shown(g, "OS_dora.buttongard"), row.guard);
        EXPECT_EQ(effects(g), row.sounds);
    }
    // A reload shows the opened gong at once.
    g.ok("scene SampleScene");
    // No time is advanced after the reload, so the stages cannot have been played again.
    for (const char* c : {"OS_dora.Close", "OS_dora.Close2", "OS_dora.Close3", "OS_dora.Close4"})
        EXPECT_FALSE(shown(g, c));
    EXPECT_TRUE(shown(g, "OS_dora.itemOn"));
}
