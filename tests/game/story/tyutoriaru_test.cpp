// The tutorial's seven pages, arrows and close buttons on a fixture scene.
#include "tests/game/story/StoryGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::test;

namespace {
// The position gives the page number: kPages[0] is page 1 and kPages[6] is page 7.
const char* kPages[] = {"iti", "ni", "san", "yon", "go", "roku", "nana"};

// Builds a stage of eleven objects, the four controls and the seven pages, and enters it, so a
// test begins with the state that the scene start sets up.
std::unique_ptr<StoryGame> tutorialGame() {
    std::vector<std::string> fields = {"Panelon", "migi", "hidari", "closebutton"};
    for (const char* p : kPages) fields.push_back(p);
    auto g = std::make_unique<StoryGame>(stageScene("tyutoriaru", fields, {}));
    g->ok("scene Story");
    return g;
}

std::string tu(const std::string& f) { return "tyutoriaru." + f; }

// The page numbers (1 to 7) shown now.
std::vector<int> pagesShown(StoryGame& g) {
    // A list instead of a single number, so that two pages open at once, or none, show up as a
    // failure.
    std::vector<int> out;
    for (int k = 0; k < 7; ++k)
        if (g.shown(tu(kPages[k]))) out.push_back(k + 1);
    return out;
}

// The expected pages and arrows: right stands for migi and left for hidari.
struct State {
    std::vector<int> pages;
    bool right, left;
};

void expectState(StoryGame& g, const State& s, const std::string& when) {
    EXPECT_EQ(pagesShown(g), s.pages) << when;
    EXPECT_EQ(g.shown(tu("migi")), s.right) << when;
    EXPECT_EQ(g.shown(tu("hidari")), s.left) << when;
}
} // namespace

TEST(tyutoriaru, StartsOnPageOneWithTheRightArrowOnly) {
    auto game = tutorialGame();
    StoryGame& g = *game;
    expectState(g, {{1}, true, false}, "start");
    EXPECT_FALSE(g.shown(tu("closebutton")));
    EXPECT_TRUE(g.shown(tu("Panelon")));
}

// The steps build on one another in a single game. The right arrow is missing only on page 7 and
// the left one only on page 1, and a touch past either end changes nothing.
TEST(tyutoriaru, PagingThroughAllSevenAndBack) {
    auto game = tutorialGame();
    StoryGame& g = *game;
    struct Step {
        const char* op;
        State after;
    };
    const Step steps[] = {
        {"lefttouch", {{1}, true, false}}, // nothing before page 1
        {"righttouch", {{2}, true, true}},  {"righttouch", {{3}, true, true}},
        {"righttouch", {{4}, true, true}},  {"righttouch", {{5}, true, true}},
        {"righttouch", {{6}, true, true}},  {"righttouch", {{7}, false, true}},
        {"righttouch", {{7}, false, true}}, // nothing after page 7
        {"lefttouch", {{6}, true, true}},   {"lefttouch", {{5}, true, true}},
        {"lefttouch", {{4}, true, true}},   {"lefttouch", {{3}, true, true}},
        {"lefttouch", {{2}, true, true}},   {"lefttouch", {{1}, true, false}},
    };
    int n = 0;
    for (const Step& s : steps) {
        g.ok(std::string("call tyutoriaru ") + s.op);
        // The running number tells equal operations apart in a failure: "8: righttouch" is the
        // touch past page 7.
        expectState(g, s.after, std::to_string(++n) + ": " + s.op);
    }
}

TEST(tyutoriaru, OfftouchKeepsThePageAndCloseResetsIt) {
    auto game = tutorialGame();
    StoryGame& g = *game;
    // Three touches from page 1 lead to page 4, a page with both arrows, which cannot be mistaken
    // for the starting state.
    for (int k = 0; k < 3; ++k) g.ok("call tyutoriaru righttouch");
    g.ok("call tyutoriaru offtouch");
    EXPECT_FALSE(g.shown(tu("Panelon")));
    // The panel is shown again by hand, not through a method of the tutorial, so the state read
    // next is exactly what offtouch left behind.
    g.ok("setshown " + tu("Panelon") + " true");
    expectState(g, {{4}, true, true}, "reopened after offtouch");

    // Goes on from page 4 to page 7, so that close has to bring back the right arrow and hide the
    // left one as well as change the page.
    for (int k = 0; k < 3; ++k) g.ok("call tyutoriaru righttouch");
    g.ok("call tyutoriaru close");
    EXPECT_FALSE(g.shown(tu("Panelon")));
    g.ok("setshown " + tu("Panelon") + " true");
    expectState(g, {{1}, true, false}, "reopened after close");
}

TEST(tyutoriaru, Close2ResetsOneSecondLater) {
    auto game = tutorialGame();
    StoryGame& g = *game;
    for (int k = 0; k < 6; ++k) g.ok("call tyutoriaru righttouch");
    // Taken before the call, so that the second is measured from the moment close2 begins.
    double t0 = g.engine().sceneTime();
    g.ok("call tyutoriaru close2");
    // One frame before the second is up, neither the panel nor the page may have changed; both
    // change together at 1 s.
    g.runUntil(t0 + 1 - 1.0 / 60);
    EXPECT_TRUE(g.shown(tu("Panelon")));
    expectState(g, {{7}, false, true}, "just before 1 s");
    g.runUntil(t0 + 1);
    EXPECT_FALSE(g.shown(tu("Panelon")));
    expectState(g, {{1}, true, false}, "at 1 s");
}

TEST(tyutoriaru, OpeningFromTheMenuShowsTheCloseButtonAndPageOne) {
    auto game = tutorialGame();
    StoryGame& g = *game;
    // Puts the panel away first, as a player opening it from the menu would find it. The close
    // button is hidden at the start, so seeing it below is the work of tyutoopenmunue.
    g.ok("call tyutoriaru close");
    g.ok("call tyutoriaru tyutoopenmunue");
    EXPECT_TRUE(g.shown(tu("closebutton")));
    EXPECT_EQ(pagesShown(g), std::vector<int>{1});
}

TEST(tyutoriaru, ReopeningFromTheMenuAfterOfftouchKeepsOnlyTheOpenPage) {
    auto game = tutorialGame();
    StoryGame& g = *game;
    for (int k = 0; k < 3; ++k) g.ok("call tyutoriaru righttouch");
    g.ok("call tyutoriaru offtouch");
    g.ok("setshown " + tu("Panelon") + " true");
    // Opening from the menu must not add page 1 to the page 4 that offtouch kept; expectState
    // would then see two pages.
    g.ok("call tyutoriaru tyutoopenmunue");
    expectState(g, {{4}, true, true}, "reopened from the menu");
    // Moving on to page 5 shows that the tutorial's own count still agrees with the page on
    // screen.
    g.ok("call tyutoriaru righttouch");
    expectState(g, {{5}, true, true}, "paging on");
}
