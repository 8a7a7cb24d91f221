// The story director on a fixture scene: every field is a plain object of the stage.
#include "tests/game/story/Timeline.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::test;

namespace {
// Each name becomes a field of EpisodeManager and an object on the stage. Here bgm2 and bgm3 are
// plain stage objects, unlike bgm2 in the ending story's fixture; rows about the music itself use
// the sound board's paths, such as "/AUDIO/BGMObject2".
const std::vector<std::string> kFields = {"STARTimage1",
                                          "STARTimage2",
                                          "STARTimage3",
                                          "STARTimage4",
                                          "STARTimage5",
                                          "START",
                                          "START2",
                                          "START3",
                                          "START4",
                                          "START5",
                                          "whitegoal2",
                                          "GOALimage1",
                                          "GOALimage2",
                                          "GOALimage3",
                                          "GOALimage4",
                                          "GOALimage5",
                                          "GOALimage6",
                                          "GOALimage7",
                                          "GOALimage8",
                                          "GOALimage9",
                                          "GOALimage10",
                                          "GOALanim_suuzitugo",
                                          "GOALanim_fin",
                                          "GOAL1",
                                          "GOAL2",
                                          "GOAL3",
                                          "GOAL4",
                                          "GOAL5",
                                          "GOAL6",
                                          "GOAL7",
                                          "GOAL8",
                                          "GOAL9",
                                          "Fadeinout",
                                          "Fadeinout3",
                                          "Fadeout",
                                          "goalwhite",
                                          "Buttongardcolor",
                                          "Fin",
                                          "bgm2",
                                          "bgm3",
                                          "SlotPanel",
                                          "ALLOWPanel",
                                          "tyutoriaruPanel",
                                          "tyutoriaruStart",
                                          "Buttongard",
                                          "musicContoroller",
                                          "Blackbord"};

// What the start step hides, in its order.
const std::vector<std::string> kHiddenAtStart = {"GOALimage3",
                                                 "STARTimage2",
                                                 "GOALanim_suuzitugo",
                                                 "GOALanim_fin",
                                                 "Fadeout",
                                                 "Fin",
                                                 "START",
                                                 "START2",
                                                 "START3",
                                                 "START4",
                                                 "START5",
                                                 "goalwhite",
                                                 "Buttongardcolor",
                                                 "musicContoroller",
                                                 "SlotPanel",
                                                 "ALLOWPanel",
                                                 "tyutoriaruStart",
                                                 "whitegoal2",
                                                 "tyutoriaruPanel",
                                                 "bgm2",
                                                 "bgm3",
                                                 "Blackbord"};

std::map<std::string, std::string> directorScene() {
    // The start step does not hide Buttongard or the boxes GOAL1 to GOAL9 (they are not in
    // kHiddenAtStart), so the scene must have them hidden from the beginning. Without that, rows
    // such as GOAL1 hidden just before 10 in goaltouch would fail.
    std::vector<std::string> hidden = {"Buttongard"};
    for (int k = 1; k <= 9; ++k) hidden.push_back("GOAL" + std::to_string(k)); // the escape's boxes
    // Adds one object outside the field list, an animator with the single state suzumehukihuki. It
    // gives StartOppening something to play at 4; with a length of 30 the state cannot run out
    // before that timeline stops at 17.5.
    return stageScene("EpisodeManager", kFields, hidden,
                      json::parse(R"([{"name": "animoppening", "animator":
        {"states": [{"name": "suzumehukihuki", "length": 30, "tracks": []}]}}])"));
}

// The director's scene, on a first entry or after play has begun.
void enter(StoryGame& g, bool started) {
    g.ok("scene Story");
    if (!started) return;
    // The flag is set through the running scene but is read when a scene starts, so the scene has
    // to be loaded a second time. After the first load alone the director would still be in its
    // first-entry state, with tyutoriaruPanel open and the view on Panel6.
    g.ok("call savemanage SetGimmickFlag stagesave1");
    g.ok("scene Story");
}

// Gives the field's full name for the shown and setshown commands, for example
// "EpisodeManager.START". Objects outside the stage have no such name and go by their path.
std::string em(const std::string& field) { return "EpisodeManager." + field; }

// One run of a director operation: how the scene is entered, how it is prepared, and what is
// expected afterwards. started decides whether stagesave1 is set on entry, and with it whether the
// play controls are already shown.
struct Case {
    bool started;
    std::vector<std::string> setup; // objects to show ("+NAME") or hide ("-NAME") first
    Timeline tl;
};

// Plays one case in a game of its own, so no delayed step of an earlier operation can disturb it.
// The setup comes after the entry, since the start step hides many of the same objects and would
// undo it.
void run(const Case& c) {
    StoryGame g(directorScene());
    enter(g, c.started);
    for (auto& s : c.setup) {
        // The first character is the action and the rest is the name. A name starting with a slash
        // is already a path; others get the class prefix, so "+GOAL1" shows EpisodeManager.GOAL1
        // and "+/AUDIO/BGMObject" shows the object at that path.
        std::string target = s.substr(1);
        if (target[0] != '/') target = em(target);
        // A third action, "@", moves the view, as in "@Panel0". It takes the raw text after the
        // sign because panels are not fields of the director.
        if (s[0] == '@') g.ok("goto " + s.substr(1));
        else
            g.ok("setshown " + target + (s[0] == '+' ? " true" : " false"));
    }
    runTimeline(g, c.tl);
}

Row shownAt(double t, const std::string& field, bool shown) {
    return Row{t, field[0] == '/' ? field : em(field), shown};
}
Row viewAt(double t, const char* panel) { return Row{t, "view", panel}; }
// An entry with stagesave1 set restores the play controls, so this flag is what marks play as
// begun. These rows fix the moment at which a sequence sets it.
Row flagAt(double t, bool set) { return Row{t, "flag stagesave1", set}; }
} // namespace

TEST(EpisodeManager, FirstEntryShowsOnlyTheFirstEntryPanel) {
    StoryGame g(directorScene());
    enter(g, false);
    // tyutoriaruPanel is in the list as well, because the start step hides it before a first entry
    // shows it again; it is left out of this loop and checked by itself below.
    for (auto& f : kHiddenAtStart)
        if (f != "tyutoriaruPanel") {
            EXPECT_FALSE(g.shown(em(f))) << f;
        }
    EXPECT_TRUE(g.shown(em("tyutoriaruPanel")));
    EXPECT_EQ(g.view(), "Panel6");
    // Merely entering must not count as starting play, or the next entry would pass over the
    // first-entry panel.
    EXPECT_FALSE(g.flag("stagesave1"));
}

TEST(EpisodeManager, ReEntryAfterPlayBeganRestoresThePlayControls) {
    StoryGame g(directorScene());
    enter(g, true);
    // These three are also in kHiddenAtStart, so their being shown proves that the start step goes
    // on to restore them when stagesave1 is set. START stays hidden: the opening is not repeated.
    for (const char* f : {"ALLOWPanel", "SlotPanel", "musicContoroller"})
        EXPECT_TRUE(g.shown(em(f))) << f;
    EXPECT_FALSE(g.shown(em("tyutoriaruPanel")));
    EXPECT_FALSE(g.shown(em("START")));
    EXPECT_EQ(g.view(), "Panel0");
}

// Covers the operations of the opening one by one. In story order, StartOppening leads to the box
// START at 17, Start2 to START2 at 8, and Start3 to Start5 swap one box for the next at 0;
// Start6gamestart then closes the last box and starts play. The setup has to show the box an
// operation is to hide, since no earlier operation has run to show it.
TEST(EpisodeManager, OpeningTimelines) {
    // Four operations end in play: Start6gamestart, StartOppening2, Exitstart and Exitstart2. Each
    // shows ALLOWPanel, SlotPanel and musicContoroller together and sets stagesave1, the first
    // three at that same moment (4, 4 and 3), but Exitstart2 at 0, six seconds before its
    // controls. tyutoriaruGamestart does not start play, which its rows at 5 confirm.
    // StartOppening is prepared with "@Panel0" because a first entry is already on Panel6, and the
    // view row at 0 would otherwise prove nothing.
    const Case cases[] = {
        {false,
         {"@Panel0", "-Fadeinout", "+Fadeinout3"},
         {"call EpisodeManager StartOppening",
          {shownAt(0, "Fadeinout", true), viewAt(0, "Panel6"),
           shownAt(before(1), "tyutoriaruPanel", true), shownAt(1, "tyutoriaruPanel", false),
           shownAt(before(4), "Fadeinout", true), Row{before(4), "anim /Stage/animoppening", ""},
           shownAt(4, "Fadeinout", false), shownAt(4, "Fadeinout3", false),
           Row{4, "anim /Stage/animoppening", "suzumehukihuki"},
           shownAt(before(17), "START", false), shownAt(17, "START", true)},
          {{1, 30}, {5, 32}, {7, 32}, {12, 31}},
          {17},
          {},
          {},
          {},
          {},
          17.5}},
        {false,
         {"+START", "+STARTimage2", "+Fadeinout3"},
         {"call EpisodeManager Start2",
          {shownAt(0, "STARTimage2", false), shownAt(0, "START", false),
           shownAt(0, "Fadeinout", true), shownAt(before(1), "STARTimage1", true),
           shownAt(1, "STARTimage1", false), shownAt(1, "STARTimage2", true),
           shownAt(before(4), "Fadeinout", true), shownAt(4, "Fadeinout", false),
           shownAt(4, "Fadeinout3", false), shownAt(before(8), "START2", false),
           shownAt(8, "STARTimage2", false), shownAt(8, "START2", true)},
          {{3, 8}, {8, 15}},
          {},
          {},
          {},
          {},
          {},
          8.5}},
        {false,
         {"+START2"},
         {"call EpisodeManager Start3",
          {shownAt(0, "START2", false), shownAt(0, "START3", true), shownAt(0, "STARTimage3", false)},
          {{0, 13}},
          {},
          {},
          {},
          {},
          {},
          0.5}},
        {false,
         {"+START3"},
         {"call EpisodeManager Start4",
          {shownAt(0, "START3", false), shownAt(0, "START4", true), shownAt(0, "STARTimage4", false)},
          {},
          {0},
          {},
          {},
          {},
          {},
          0.5}},
        {false,
         {"+START4"},
         {"call EpisodeManager Start5",
          {shownAt(0, "START4", false), shownAt(0, "START5", true), shownAt(0, "STARTimage5", false)},
          {{0, 19}},
          {},
          {},
          {},
          {},
          {},
          0.5}},
        {false,
         {"+START5", "-Fadeinout"},
         {"call EpisodeManager Start6gamestart",
          {shownAt(0, "Fadeinout", true), shownAt(0, "START5", false), viewAt(before(1), "Panel6"),
           viewAt(1, "Panel0"), flagAt(before(4), false), shownAt(before(4), "ALLOWPanel", false),
           shownAt(4, "Fadeinout", false), flagAt(4, true), shownAt(4, "musicContoroller", true),
           shownAt(4, "ALLOWPanel", true), shownAt(4, "SlotPanel", true)},
          {{1, 8}},
          {},
          {},
          {4},
          {},
          {},
          4.5}},
        {false,
         {"+Blackbord", "-Fadeinout", "+Fadeinout3"},
         {"call EpisodeManager StartOppening2",
          {shownAt(0, "Fadeinout", true), shownAt(before(1), "Blackbord", true),
           shownAt(1, "Blackbord", false), viewAt(1, "Panel0"), flagAt(before(4), false),
           shownAt(4, "Fadeinout", false), shownAt(4, "Fadeinout3", false), flagAt(4, true),
           shownAt(4, "musicContoroller", true), shownAt(4, "ALLOWPanel", true),
           shownAt(4, "SlotPanel", true)},
          {},
          {},
          {},
          {4},
          {},
          {},
          4.5}},
        {false,
         {"+START", "+START3", "+START5", "-Fadeinout", "+Fadeinout3", "+/AUDIO/BGMObject"},
         {"call EpisodeManager Exitstart",
          {shownAt(0, "Fadeinout", true), shownAt(before(1), "START3", true),
           shownAt(1, "START", false), shownAt(1, "START3", false), shownAt(1, "START5", false),
           shownAt(1, "/AUDIO/BGMObject", false), viewAt(1, "Panel0"), flagAt(before(3), false),
           shownAt(before(3), "SlotPanel", false), flagAt(3, true), shownAt(3, "ALLOWPanel", true),
           shownAt(3, "SlotPanel", true), shownAt(3, "musicContoroller", true),
           shownAt(3, "Fadeinout", false), shownAt(3, "Fadeinout3", false)},
          {},
          {},
          {1},
          {3},
          {},
          {},
          3.5}},
        {false,
         {"+START2", "-Fadeinout3", "+Fadeinout"},
         {"call EpisodeManager Exitstart2",
          {flagAt(0, true), shownAt(0, "Fadeinout3", true), shownAt(before(2), "START2", true),
           viewAt(before(2), "Panel6"), shownAt(2, "START2", false), viewAt(2, "Panel0"),
           shownAt(before(6), "ALLOWPanel", false), shownAt(before(6), "Fadeinout3", true),
           shownAt(6, "Fadeinout3", false), shownAt(6, "Fadeinout", false),
           shownAt(6, "ALLOWPanel", true), shownAt(6, "SlotPanel", true),
           shownAt(6, "musicContoroller", true)},
          {},
          {},
          {2},
          {0},
          {},
          {},
          6.5}},
        {false,
         {"-Fadeinout", "+Fadeinout3"},
         {"call EpisodeManager tyutoriaruGamestart",
          {shownAt(0, "Fadeinout", true), shownAt(before(1), "tyutoriaruPanel", true),
           shownAt(1, "tyutoriaruPanel", false), shownAt(1, "tyutoriaruStart", true),
           shownAt(before(3), "Fadeinout", true), shownAt(3, "Fadeinout", false),
           shownAt(3, "Fadeinout3", false), flagAt(5, false), shownAt(5, "ALLOWPanel", false)},
          {},
          {},
          {},
          {},
          {},
          {},
          5}},
        {true,
         {},
         {"call EpisodeManager tyutoOpen", {shownAt(0, "tyutoriaruPanel", true)}, {}, {}, {}, {}, {}, {}, 0.5}},
    };
    // The cases are independent and their order does not matter: each enters the scene anew, even
    // where one operation follows another in the story.
    for (const Case& c : cases) run(c);
}

// The escape runs from goaltouch through Goal1 to Goal9, one box handing over to the next:
// goaltouch shows GOAL1 at 10, Goal1 shows GOAL2 at 4, Goal2 shows GOAL3 at 11, Goal3 to Goal7
// swap boxes at 0, and Goal8 shows GOAL9 at 12. Three operations load the ending scene: Goal9
// after 14 s, Goal10, which leaves from GOAL7, after 10 s, and Goalskip after 15 s.
TEST(EpisodeManager, EscapeTimelines) {
    // Each case enters with play begun, so the controls are shown and goaltouch can be seen to
    // hide them; its rows at 12 make sure no late step has brought them back. A music fade is
    // checked by samples: in Goal10 the volume is 0.4 just before 7 and 0.37 at 7.05, in Goal8 it
    // is 0.37 at 0.05 and 0 by 1.45. Goal1 keeps Fadeinout3 until 6, two seconds after its next
    // box appears, so its timeline has to run past 6.
    const Case cases[] = {
        {true,
         {"+/AUDIO/BGMObject"},
         {"call EpisodeManager goaltouch",
          {shownAt(0, "SlotPanel", false), shownAt(0, "ALLOWPanel", false),
           shownAt(0, "/AUDIO/BGMObject", false), shownAt(0, "Buttongard", true),
           viewAt(before(6), "Panel0"), shownAt(before(6), "/AUDIO/BGMObject2", false),
           shownAt(6, "/AUDIO/BGMObject2", true), Row{6, "volume bgm2", 0.4},
           viewAt(6, "next7goal"), shownAt(6, "Buttongard", false), shownAt(6, "whitegoal2", true),
           shownAt(before(10), "GOAL1", false), shownAt(10, "GOAL1", true),
           shownAt(12, "SlotPanel", false), shownAt(12, "ALLOWPanel", false)},
          {{0.5, 8}},
          {10},
          {},
          {},
          {},
          {},
          12}},
        {true,
         {"+GOAL1", "-Fadeinout", "+Fadeinout3"},
         {"call EpisodeManager Goal1",
          {shownAt(0, "GOAL1", false), shownAt(0, "Fadeinout", true),
           shownAt(before(1), "GOALimage1", true), shownAt(1, "GOALimage1", false),
           shownAt(before(4), "GOAL2", false), shownAt(4, "GOAL2", true),
           shownAt(4, "Fadeinout", false), shownAt(before(6), "Fadeinout3", true),
           shownAt(6, "Fadeinout3", false)},
          {},
          {4},
          {},
          {},
          {},
          {},
          6.5}},
        {true,
         {"+GOAL2", "+/AUDIO/BGMObject2"},
         {"call EpisodeManager Goal2",
          {shownAt(0, "GOAL2", false), shownAt(0, "GOALimage2", false),
           shownAt(0, "GOALimage3", true), shownAt(0, "/AUDIO/BGMObject2", false),
           shownAt(before(11), "GOAL3", false), shownAt(11, "GOAL3", true)},
          {{2, 27}, {5, 27}, {8, 27}},
          {11},
          {},
          {},
          {},
          {},
          11.5}},
        {true,
         {"+GOAL3", "+GOALimage3"},
         {"call EpisodeManager Goal3",
          {shownAt(0, "GOAL3", false), shownAt(0, "GOALimage3", false), shownAt(0, "GOALimage4", false),
           shownAt(0, "GOAL4", true), shownAt(0, "/AUDIO/BGMObject2", true)},
          {},
          {0},
          {},
          {},
          {},
          {},
          0.5}},
        {true,
         {"+GOAL4"},
         {"call EpisodeManager Goal4",
          {shownAt(0, "GOAL4", false), shownAt(0, "GOALimage5", false), shownAt(0, "GOAL5", true)},
          {},
          {0},
          {},
          {},
          {},
          {},
          0.5}},
        {true,
         {"+GOAL5"},
         {"call EpisodeManager Goal5",
          {shownAt(0, "GOAL5", false), shownAt(0, "GOAL6", true), shownAt(0, "GOALimage6", false)},
          {},
          {0},
          {},
          {},
          {},
          {},
          0.5}},
        {true,
         {"+GOAL6"},
         {"call EpisodeManager Goal6",
          {shownAt(0, "GOAL6", false), shownAt(0, "GOAL7", true), shownAt(0, "GOALimage7", false)},
          {},
          {0},
          {},
          {},
          {},
          {},
          0.5}},
        {true,
         {"+GOAL7"},
         {"call EpisodeManager Goal7",
          {shownAt(0, "GOAL7", false), shownAt(0, "GOALimage8", false), shownAt(0, "GOAL8", true)},
          {{0, 25}},
          {},
          {},
          {},
          {},
          {},
          0.5}},
        // Two fades of the same music: the second finds it silent already and ends at once.
        {true,
         {"+GOAL8", "+/AUDIO/BGMObject2"},
         {"call EpisodeManager Goal8",
          {shownAt(0, "GOAL8", false), shownAt(0, "GOALanim_suuzitugo", true),
           Row{0.05, "volume bgm2", 0.37}, Row{1.45, "volume bgm2", 0},
           shownAt(before(4), "GOALimage9", true), shownAt(4, "GOALimage9", false),
           Row{4.5, "volume bgm2", 0}, shownAt(before(12), "GOAL9", false), shownAt(12, "GOAL9", true)},
          {{8, 8}},
          {12},
          {},
          {},
          {},
          {},
          12.5}},
        {true,
         {"+GOAL9"},
         {"call EpisodeManager Goal9",
          {
              shownAt(0, "GOALanim_fin", true),
              shownAt(0, "GOAL9", false),
              shownAt(0, "GOALimage10", false),
          },
          {},
          {},
          {},
          {},
          {0},
          {14},
          14}},
        {true,
         {"+GOAL7", "+/AUDIO/BGMObject2"},
         {"call EpisodeManager Goal10",
          {shownAt(0, "GOALimage7", false), shownAt(0, "GOAL7", false),
           Row{before(7), "volume bgm2", 0.4}, Row{7.05, "volume bgm2", 0.37}},
          {},
          {},
          {},
          {},
          {0},
          {10},
          10}},
        {true,
         {"+GOAL3", "-Fadeinout"},
         {"call EpisodeManager Goalskip",
          {shownAt(0, "Fadeinout", true), shownAt(0, "Buttongard", true),
           shownAt(before(1), "GOALimage5", true), shownAt(before(1), "GOALanim_fin", false),
           shownAt(1, "GOALimage1", false), shownAt(1, "GOALimage10", false),
           shownAt(1, "GOAL3", false), shownAt(1, "GOALanim_suuzitugo", false),
           shownAt(1, "GOALanim_fin", true)},
          {},
          {},
          {},
          {},
          {0},
          {15},
          15}},
    };
    for (const Case& c : cases) run(c);
}

TEST(EpisodeManager, TheEndingSceneReplacesTheMainSceneAfterTheEscape) {
    StoryGame g(directorScene());
    enter(g, true);
    g.ok("call EpisodeManager Goal9");
    // Goal9 asks for the ending scene 14 s after the call, the same time as in its timeline. The
    // current scene time is added because runUntil takes an absolute time, not a wait.
    g.runUntil(g.engine().sceneTime() + 14);
    // Ends the test here if there is no scene, as the next lines dereference it.
    ASSERT_NE(g.engine().scene(), nullptr);
    EXPECT_EQ(g.engine().scene()->name(), "Story"); // asked for; loads in the background
    // The three frames give the background load time to finish. A check straight after the 14 s
    // still finds Story, so a test that waits for this change needs such a margin.
    g.ok("frames 3");
    EXPECT_EQ(g.engine().scene()->name(), "End");
}
