// The ending story on a fixture scene: every field is a plain object of the stage.
#include "tests/game/story/Timeline.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::test;

namespace {
// Each name becomes a field of ED_manager and an object on the stage. bgm1 and bgm2 are left out
// because ending() binds them to paths outside the stage.
const std::vector<std::string> kFields = {
    "ENDimage1", "ENDimage2",  "ENDimage3",  "ENDimage4", "ENDimageanim1", "ENDimageanim2",
    "suukagetu", "Fin",        "ENDING",     "ENDING2",   "ENDING3",       "ENDING4",
    "ENDING5",   "GOALwhite1", "GOALwhite2", "Fadeinout", "SlotPanel",     "ALLOWPanel"};

// bgm1 and bgm2 are the sound board's two music objects, as in the game.
std::unique_ptr<StoryGame> ending() {
    // Fadeinout is the one object that begins hidden, which lets the sequences below be seen to
    // show it at 0.
    return std::make_unique<StoryGame>(
        stageScene("ED_manager", kFields, {"Fadeinout"}, json::array(),
                   json{{"bgm1", "/AUDIO/BGMObject"}, {"bgm2", "/AUDIO/BGMObject2"}}));
}

// Builds one expected row: at time t the object is shown or hidden. A name that begins with a
// slash is a scene path and stays as it is, while "Fin" becomes "ED_manager.Fin".
Row at(double t, const std::string& field, bool shown) {
    return Row{t, field[0] == '/' ? field : "ED_manager." + field, shown};
}
} // namespace

TEST(ED_manager, StartHidesTheEndingObjects) {
    auto game = ending();
    StoryGame& g = *game;
    g.ok("scene Story");
    // None of these is hidden by the fixture, so finding them hidden proves that the start step
    // did it. The second loop guards the other side: what must stay visible.
    for (const char* f : {"ENDimageanim1", "ENDimageanim2", "GOALwhite1", "GOALwhite2", "suukagetu",
                          "Fin", "ENDING", "ENDING2", "ENDING3", "ENDING4", "ENDING5"})
        EXPECT_FALSE(g.shown(std::string("ED_manager.") + f)) << f;
    for (const char* f : {"ENDimage1", "ENDimage4", "SlotPanel", "ALLOWPanel"})
        EXPECT_TRUE(g.shown(std::string("ED_manager.") + f)) << f;
}

TEST(ED_manager, Timelines) {
    struct Case {
        std::vector<std::string> show;
        Timeline tl;
    };
    // Each case lists the objects to show first, then the operation, the rows to check, the sounds
    // as pairs of time and number, lists of event times of which the last holds the load of the
    // ending scene, and the time to stop. Paired rows pin a change to its moment: in End_story1
    // ENDING is still shown just before 1 and hidden at 1, while Fadeinout is up from 0 to 4.
    const Case cases[] = {
        {{"/AUDIO/BGMObject"},
         {"call ED_manager GOALdooropen",
          {at(0, "GOALwhite1", true), at(0, "SlotPanel", false), at(0, "ALLOWPanel", false),
           at(0, "/AUDIO/BGMObject", false), at(before(6), "GOALwhite2", false),
           Row{before(6), "view", "Panel6"}, at(6, "GOALwhite2", true), Row{6, "view", "next7goal"},
           at(before(9), "ENDING", false), at(9, "/AUDIO/BGMObject2", true), at(9, "ENDING", true),
           at(20, "SlotPanel", false), at(20, "ALLOWPanel", false)},
          {{0, 12}},
          {},
          {},
          {},
          {},
          {},
          20}},
        {{"ENDING", "/AUDIO/BGMObject2"},
         {"call ED_manager End_story1",
          {at(0, "Fadeinout", true), Row{0.05, "volume bgm2", 0.37}, at(before(1), "ENDING", true),
           at(1, "ENDimage1", false), at(1, "ENDING", false), at(before(4), "ENDING2", false),
           at(4, "Fadeinout", false), at(4, "/AUDIO/BGMObject2", false), at(4, "ENDING2", true)},
          {},
          {},
          {},
          {},
          {},
          {},
          4.5}},
        {{"ENDING2"},
         {"call ED_manager End_story2",
          {at(0, "ENDING2", false), at(0, "Fadeinout", true), at(before(1), "ENDimageanim1", false),
           at(1, "ENDimage2", false), at(1, "ENDimageanim1", true), at(before(4), "Fadeinout", true),
           at(4, "Fadeinout", false), at(before(31), "ENDING3", false), at(31, "ENDING3", true),
           at(31, "/AUDIO/BGMObject2", true), Row{31, "volume bgm2", 0.4}},
          {{2.5, 5}, {11.65, 22}, {16.5, 15}, {18.5, 15}, {20.5, 15}, {22.5, 15}, {24.5, 15}, {29.1, 18}},
          {},
          {},
          {},
          {},
          {},
          31.5}},
        {{"ENDING3", "ENDimageanim1"},
         {"call ED_manager End_story3",
          {at(0, "ENDimageanim2", true), at(before(0.5), "ENDING3", true), at(0.5, "ENDING3", false),
           at(0.5, "ENDimageanim1", false), at(before(6), "suukagetu", false),
           at(6, "suukagetu", true), at(before(8), "ENDimageanim2", true),
           at(8, "ENDimageanim2", false), at(before(12), "ENDING4", false),
           at(12, "suukagetu", false), at(12, "ENDING4", true), at(12, "/AUDIO/BGMObject2", true)},
          {},
          {},
          {},
          {},
          {},
          {},
          12.5}},
        {{"ENDING4"},
         {"call ED_manager End_story4",
          {at(0, "ENDimage3", false), at(0, "ENDING4", false), at(before(1), "ENDING5", false),
           at(1, "ENDING5", true)},
          {},
          {},
          {},
          {},
          {},
          {},
          1.5}},
        {{"ENDING5"},
         {"call ED_manager End_story5",
          {at(0, "ENDING5", false), at(0, "ENDimage4", false), at(0, "Fin", true),
           at(before(8), "Fadeinout", false), at(8, "Fadeinout", true)},
          {},
          {},
          {},
          {},
          {0},
          {9},
          9}},
        {{"ENDING2", "ENDimageanim1"},
         {"call ED_manager Skip_endinig",
          {at(0, "Fadeinout", true), at(before(1), "ENDING2", true), at(1, "ENDING2", false),
           at(1, "ENDimage1", false), at(1, "ENDimage4", false), at(1, "ENDimageanim1", false),
           at(1, "Fin", true), at(before(4), "Fadeinout", true), at(4, "Fadeinout", false)},
          {},
          {},
          {},
          {},
          {0},
          {8},
          8}},
    };
    for (const Case& c : cases) {
        // A new game per case keeps steps still pending from one sequence out of the next.
        auto game = ending();
        StoryGame& g = *game;
        g.ok("scene Story");
        // Runs after the scene has started, because the start step would hide these boxes again.
        // End_story3, for example, can only be seen to hide ENDING3 at 0.5 if the box was shown
        // first.
        for (auto& s : c.show) g.ok("setshown " + (s[0] == '/' ? s : "ED_manager." + s) + " true");
        runTimeline(g, c.tl);
    }
}

// Steps are never cancelled: skipping during the second box lets its sounds play on.
TEST(ED_manager, SkipDuringTheSecondBoxKeepsItsSounds) {
    auto game = ending();
    StoryGame& g = *game;
    g.ok("scene Story");
    double t0 = g.engine().sceneTime();
    g.ok("call ED_manager End_story2");
    g.runUntil(t0 + 12);
    // Drops the events so far, among them the sounds at 2.5 and 11.65, so that the later count
    // covers only what plays after the skip.
    g.take();
    g.ok("call ED_manager Skip_endinig");
    // Stops just before the scene goes: the skip came at 12 and its load is due 8 s later, at 20.
    // The second box's sounds from 20.5 on are therefore not expected.
    g.runUntil(t0 + 19.9);
    std::vector<int> played;
    for (auto& e : g.take("se")) played.push_back(e["n"]);
    EXPECT_EQ(played, (std::vector<int>{15, 15})); // at 16.5 and 18.5
    g.runUntil(t0 + 20 + 3 * kFrame); // the ending scene replaces this one 8 s after the skip
    EXPECT_EQ(g.engine().scene()->name(), "End");
}
