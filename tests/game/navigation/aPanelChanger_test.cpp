/*
 * Checks the map of views: where each view lies, which arrows it shows and where the arrow and
 * back steps lead. The position table is tested without a game; the other tests load the real
 * scene, jump to a view with goto and read the outcome through the driver. A wall view shows the
 * right and left arrows, any other view the back arrow, and isWallView tells the two apart. Tests
 * that need play to have begun set stagesave1 and load the scene a second time.
 */
#include "game/navigation/Panel.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <set>

using namespace bm;
using namespace bm::game;

namespace {
// Filled by position in arrows(), so the order of the members must match the order of the three
// queries there.
struct Arrows {
    bool right, left, back;
};
Arrows arrows(test::TestGame& g) {
    return {g.ok("shown #RightArrow")["shown"].get<bool>(),
            g.ok("shown #LeftArrow")["shown"].get<bool>(),
            g.ok("shown #BackArrow")["shown"].get<bool>()};
}
} // namespace

TEST(ViewPositions, TheFixedRowsAndEveryViewAtItsOwnPlace) {
    struct Row {
        const char* view;
        double x, y;
    };
    // Columns lie 1000 apart and rows 1500 apart, with y growing with each close-up. The row is
    // not simply the digits of the name: Panel390 follows Panel39 and takes row 10, so y is 10 *
    // 1500 = 15000, and Panel3998 lies in row 27, at 27 * 1500 = 40500.
    const Row rows[] = {
        {"Panel6", -6000, 0},        {"Panel7", -6000, 1500},
        {"Panel71", -6000, 3000},    {"Panel0", 0, 0},
        {"Panel1", -1000, 0},        {"Panel3", -3000, 0},
        {"next3", 4000, 0},          {"next6", 7000, 0},
        {"next73goal", 8000, 3000},  {"last3", 12000, 0},
        {"Panel01", 0, 1500},        {"Panel020", 0, 30000},
        {"Panel3998", -3000, 40500}, {"Panel390", -3000, 15000},
        {"next190", 2000, 15000},    {"last15", 10000, 7500},
        {"last32", 12000, 3000},     {"PanelDEMO", -5000, 4500},
        {"next296", 3000, 24000},    {"next398", 4000, 27000},
    };
    for (auto& r : rows) {
        auto p = viewPosition(*panelEnum().find(r.view));
        // An ASSERT, because the next lines dereference p and a view without a position must end
        // the test first.
        ASSERT_TRUE(p) << r.view;
        EXPECT_EQ(p->x, r.x) << r.view;
        EXPECT_EQ(p->y, r.y) << r.view;
    }
    // Collects the positions of all views. insert returns false in second when the pair is already
    // there, so the later of two views at one place is named in the failure.
    std::set<std::pair<double, double>> seen;
    for (int i = 0; i < kPanelCount; ++i) {
        auto p = viewPosition(i);
        ASSERT_TRUE(p);
        EXPECT_TRUE(seen.insert({p->x, p->y}).second)
            << panelEnum().nameOf(i) << " shares a position";
    }
    // One value on either side of the valid range: the function answers both with an empty result
    // instead of a position.
    EXPECT_FALSE(viewPosition(179));
    EXPECT_FALSE(viewPosition(-1));
}

TEST(ViewNavigation, EveryViewShowsAtItsPositionWithItsArrows) {
    test::TestGame g;
    g.ok("scene SampleScene");
    for (int i = 0; i < kPanelCount; ++i) {
        std::string name = panelEnum().nameOf(i);
        g.ok("goto " + name);
        json v = g.ok("view");
        auto pos = viewPosition(i);
        EXPECT_EQ(v["panel"], name);
        // The driver reports the number of the view as well as its name, and that number is the
        // index in the enumeration.
        EXPECT_EQ(v["value"], i);
        EXPECT_EQ(v["x"].get<double>(), pos->x) << name;
        EXPECT_EQ(v["y"].get<double>(), pos->y) << name;
        Arrows a = arrows(g);
        // One answer settles all three arrows, since back is expected exactly where right and left
        // are not.
        bool wall = isWallView(i);
        EXPECT_EQ(a.right, wall) << name;
        EXPECT_EQ(a.left, wall) << name;
        EXPECT_EQ(a.back, !wall) << name;
        // The view's own picture is the one on screen.
        EXPECT_EQ(g.ok("locate #" + name)["panel"], name);
        // The picture of a view is called view_ plus the name of the view, for instance
        // view_Panel01, so a new view needs a picture under that name to pass.
        EXPECT_EQ(g.ok("picture #" + name)["picture"], "view_" + name);
    }
}

TEST(ViewNavigation, RingsInBothDirections) {
    struct Row {
        const char* from;
        const char* op;
        const char* to;
    };
    // The rows cover the ends of each ring, where a step has to wrap. The first ring goes from
    // Panel3 back to Panel0, the second from next2 to next0, which leaves next3 outside it. The
    // third runs the other way: right from last0 gives last3, and right from last1 gives last0.
    const Row rows[] = {
        {"Panel0", "OnRightButton", "Panel1"},
        {"Panel3", "OnRightButton", "Panel0"},
        {"Panel0", "OnLeftButton", "Panel3"},
        {"Panel1", "OnLeftButton", "Panel0"},
        {"next0", "OnRightButton2", "next1"},
        {"next2", "OnRightButton2", "next0"},
        {"next0", "OnLeftButton2", "next2"},
        {"next1", "OnLeftButton2", "next0"},
        {"last0", "OnRightButton3", "last3"},
        {"last1", "OnRightButton3", "last0"},
        {"last0", "OnLeftButton3", "last1"},
        {"last3", "OnLeftButton3", "last0"},
        // Each step acts only in its own ring.
        {"Panel0", "OnRightButton2", "Panel0"},
        {"next0", "OnRightButton", "next0"},
    };
    test::TestGame g;
    g.ok("scene SampleScene");
    for (auto& r : rows) {
        g.ok(std::string("goto ") + r.from);
        // call runs the operation without a tap, so it works although the first entry's panel
        // covers the arrows in this new game, and even where the button of another ring would be
        // the visible one.
        g.ok(std::string("call aPanelChanger ") + r.op);
        EXPECT_EQ(g.ok("view")["panel"], r.to) << r.from << " " << r.op;
    }
}

TEST(ViewNavigation, ArrowButtonsOutsideTheRingsAndBackInWallViewsChangeNothing) {
    test::TestGame g;
    g.ok("scene SampleScene");
    // Play has begun: the first entry's panel no longer covers the arrows.
    g.ok("call savemanage SetGimmickFlag stagesave1");
    // The opening state is chosen while the scene loads, so the flag set above counts from this
    // second load.
    g.ok("scene SampleScene");
    // Wall views that belong to none of the three rings. Their right and left arrows are visible,
    // so the taps do run, but the step finds no neighbour and the view stays.
    for (const char* v : {"next3", "Panel6", "next7goal", "Panel7", "next72goal"}) {
        g.ok(std::string("goto ") + v);
        EXPECT_TRUE(g.ok("press aPanelChanger OnRightButton")["ran"]);
        EXPECT_EQ(g.ok("view")["panel"], v);
        EXPECT_TRUE(g.ok("press aPanelChanger OnLeftButton")["ran"]);
        EXPECT_EQ(g.ok("view")["panel"], v);
        Arrows a = arrows(g);
        EXPECT_TRUE(a.right && a.left && !a.back) << v;
        // Uses call because the back arrow is hidden in a wall view, so there is no button to tap.
        g.ok("call aPanelChanger OnBackButton");
        EXPECT_EQ(g.ok("view")["panel"], v);
        // Read again, because a back step that keeps the view could still have switched the
        // arrows.
        a = arrows(g);
        EXPECT_TRUE(a.right && a.left && !a.back) << "back in a wall view keeps the arrows: " << v;
    }
}

TEST(ViewNavigation, TheWholeBackMapThroughTheBackButton) {
    // Pairs of a close-up and the view its back arrow returns to. The way back may pass through
    // several close-ups: next013 goes to next011, next07, next04, next01 and then next0. The name
    // does not give the target away: Panel393 returns to Panel2, and Panel3996 to Panel38,
    // although Panel3991 returns to Panel393.
    const std::pair<const char*, const char*> map[] = {
        {"Panel01", "Panel0"},     {"Panel04", "Panel0"},      {"Panel07", "Panel0"},
        {"Panel010", "Panel0"},    {"Panel014", "Panel0"},     {"Panel02", "Panel01"},
        {"Panel03", "Panel01"},    {"Panel05", "Panel04"},     {"Panel06", "Panel04"},
        {"Panel012", "Panel05"},   {"Panel013", "Panel05"},    {"Panel08", "Panel07"},
        {"Panel09", "Panel07"},    {"Panel011", "Panel07"},    {"Panel015", "Panel014"},
        {"Panel018", "Panel014"},  {"Panel019", "Panel014"},   {"Panel020", "Panel014"},
        {"Panel016", "Panel015"},  {"Panel017", "Panel015"},   {"Panel11", "Panel1"},
        {"Panel12", "Panel1"},     {"Panel13", "Panel1"},      {"Panel14", "Panel1"},
        {"Panel17", "Panel1"},     {"Panel15", "Panel14"},     {"Panel16", "Panel14"},
        {"Panel18", "Panel17"},    {"Panel19", "Panel17"},     {"Panel113", "Panel17"},
        {"Panel114", "Panel17"},   {"Panel110", "Panel19"},    {"Panel111", "Panel19"},
        {"Panel112", "Panel19"},   {"Panel115", "Panel114"},   {"Panel116", "Panel114"},
        {"Panel117", "Panel114"},  {"Panel118", "Panel114"},   {"Panel21", "Panel2"},
        {"Panel25", "Panel2"},     {"Panel29", "Panel2"},      {"Panel393", "Panel2"},
        {"Panel22", "Panel21"},    {"Panel23", "Panel21"},     {"Panel24", "Panel21"},
        {"Panel26", "Panel25"},    {"Panel27", "Panel25"},     {"Panel28", "Panel25"},
        {"Panel210", "Panel25"},   {"Panel211", "Panel25"},    {"Panel212", "Panel25"},
        {"Panel31", "Panel3"},     {"Panel34", "Panel3"},      {"Panel35", "Panel3"},
        {"Panel32", "Panel31"},    {"Panel33", "Panel31"},     {"Panel38", "Panel34"},
        {"Panel391", "Panel34"},   {"Panel36", "Panel35"},     {"Panel37", "Panel35"},
        {"Panel39", "Panel38"},    {"Panel390", "Panel38"},    {"Panel3996", "Panel38"},
        {"Panel3997", "Panel38"},  {"Panel3998", "Panel38"},   {"Panel392", "Panel391"},
        {"Panel394", "Panel393"},  {"Panel395", "Panel393"},   {"Panel398", "Panel393"},
        {"Panel3991", "Panel393"}, {"Panel3994", "Panel393"},  {"Panel396", "Panel395"},
        {"Panel397", "Panel395"},  {"Panel3992", "Panel3991"}, {"Panel3993", "Panel3991"},
        {"Panel399", "Panel3994"}, {"Panel3995", "Panel3994"}, {"next01", "next0"},
        {"next05", "next0"},       {"next02", "next01"},       {"next03", "next01"},
        {"next04", "next01"},      {"next08", "next03"},       {"next09", "next03"},
        {"next010", "next03"},     {"next06", "next04"},       {"next07", "next04"},
        {"next011", "next07"},     {"next014", "next010"},     {"next015", "next010"},
        {"next016", "next010"},    {"next017", "next010"},     {"next012", "next011"},
        {"next013", "next011"},    {"next11", "next1"},        {"next15", "next1"},
        {"next18", "next1"},       {"next19", "next1"},        {"next190", "next1"},
        {"next12", "next11"},      {"next13", "next11"},       {"next14", "next11"},
        {"next16", "next15"},      {"next17", "next15"},       {"next193", "next16"},
        {"next194", "next16"},     {"next195", "next16"},      {"next191", "next190"},
        {"next192", "next190"},    {"next21", "next2"},        {"next26", "next2"},
        {"next27", "next2"},       {"next292", "next2"},       {"next22", "next21"},
        {"next23", "next21"},      {"next24", "next21"},       {"next25", "next21"},
        {"next28", "next27"},      {"next29", "next27"},       {"next290", "next27"},
        {"next291", "next27"},     {"next293", "next292"},     {"next294", "next292"},
        {"next295", "next292"},    {"next296", "next292"},     {"next31", "next3"},
        {"next39", "next3"},       {"next390", "next3"},       {"next391", "next3"},
        {"next398", "next3"},      {"next32", "next31"},       {"next34", "next31"},
        {"next36", "next31"},      {"next37", "next31"},       {"next38", "next31"},
        {"next33", "next32"},      {"next35", "next34"},       {"next392", "next391"},
        {"next397", "next391"},    {"next393", "next392"},     {"next394", "next392"},
        {"next395", "next394"},    {"next396", "next394"},     {"last01", "last0"},
        {"last02", "last0"},       {"last03", "last0"},        {"last06", "last0"},
        {"last07", "last0"},       {"last08", "last0"},        {"last09", "last0"},
        {"last04", "last03"},      {"last05", "last03"},       {"last11", "last1"},
        {"last12", "last1"},       {"last15", "last1"},        {"last13", "last12"},
        {"last14", "last12"},      {"last31", "last3"},        {"last32", "last3"},
    };
    test::TestGame g;
    g.ok("scene SampleScene");
    // Play has begun: the first entry's panel no longer covers the arrows.
    g.ok("call savemanage SetGimmickFlag stagesave1");
    g.ok("scene SampleScene");
    // Counts every view that is not a wall view, apart from PanelDEMO, which has no way back. A
    // close-up added to the enumeration without a pair in the map makes the two numbers differ.
    int closeUps = 0;
    for (int i = 0; i < kPanelCount; ++i)
        if (!isWallView(i) && i != static_cast<int>(Panel::PanelDEMO)) ++closeUps;
    EXPECT_EQ(static_cast<int>(std::size(map)), closeUps) << "every close-up has its way back";
    for (auto& [from, to] : map) {
        // Every pair starts with its own goto, so a wrong target in one does not carry over into
        // the next.
        g.ok(std::string("goto ") + from);
        EXPECT_TRUE(g.ok("press aPanelChanger OnBackButton")["ran"]) << from;
        EXPECT_EQ(g.ok("view")["panel"], to) << from;
    }
    g.ok("goto PanelDEMO");
    // PanelDEMO is no wall view, yet it has no entry in the back map, so the back step must leave
    // it where it is.
    g.ok("call aPanelChanger OnBackButton");
    EXPECT_EQ(g.ok("view")["panel"], "PanelDEMO");
}

TEST(ViewNavigation, BackFromNext293HidesTheAnimation) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("goto next293");
    // The view was reached by goto and not by next2move93, the command that shows the animation,
    // so it is switched on by hand to give the back step something to hide.
    g.ok("setshown aPanelChanger.tamaanim true");
    g.ok("call aPanelChanger OnBackButton");
    EXPECT_EQ(g.ok("view")["panel"], "next292");
    EXPECT_FALSE(g.ok("shown aPanelChanger.tamaanim")["shown"].get<bool>());
}

TEST(ViewNavigation, FirstViewFollowsTheStageFlags) {
    struct Row {
        const char* flags;
        const char* first;
    };
    // Each row sets at most one flag in a game of its own. With no flag the scene opens on Panel6,
    // with stagesave1 or stagesave2 on Panel0, and stagesave3 by itself leads to Panel6 again.
    const Row rows[] = {
        {"", "Panel6"}, {"stagesave1", "Panel0"}, {"stagesave2", "Panel0"}, {"stagesave3", "Panel6"}};
    for (auto& r : rows) {
        test::TestGame g;
        // The empty string stands for a new game, where the first load is the one under test.
        // Otherwise the scene is loaded once so that savemanage can take the flag, and the load
        // below then acts on it.
        if (*r.flags) {
            g.ok("scene SampleScene");
            g.ok(std::string("call savemanage SetGimmickFlag ") + r.flags);
        }
        g.ok("scene SampleScene");
        EXPECT_EQ(g.ok("view")["panel"], r.first) << r.flags;
    }
}

TEST(ViewNavigation, StartStepAsksTheAdvertisingServiceOnce) {
    test::TestGame g;
    g.ok("scene SampleScene");
    // Counts only events that are both of the banner format and a request; other advertising
    // events from the start of the scene do not disturb the number.
    int calls = 0; // each yobidasi requests one banner
    for (auto& e : g.take("ad"))
        if (e["format"] == "banner" && e["event"] == "request") ++calls;
    EXPECT_EQ(calls, 1);
}
