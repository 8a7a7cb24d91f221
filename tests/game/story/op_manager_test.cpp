// The short opening on a fixture scene: every field is a plain object of the stage.
#include "tests/game/story/Timeline.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::test;

namespace {
const std::vector<std::string> kFields = {"STARTimage1",
                                          "STARTimage2",
                                          "START",
                                          "START2",
                                          "Fadeinout",
                                          "Fadeinout3",
                                          "SlotPanel",
                                          "ALLOWPanel",
                                          "tyutoriaruPanel",
                                          "tyutoriaruStart",
                                          "tyutoriaruOpeningbutton",
                                          "tyutoriarumenuingbutton",
                                          "bgm1"};

// Gives the name by which the driver knows a field of the stage; the same form serves shown,
// setshown and the timeline rows.
std::string op(const std::string& field) { return "op_manager." + field; }

// Returns the game just after a scene entry. For a re-entry the flag is set and the scene entered
// a second time, because the flag has to be there when the scene starts; setting it alone would
// leave the first-entry state on screen.
std::unique_ptr<StoryGame> entered(bool started) {
    auto g = std::make_unique<StoryGame>(stageScene("op_manager", kFields, {"tyutoriaruPanel"}));
    g->ok("scene Story");
    if (started) {
        g->ok("call savemanage SetGimmickFlag stagesave1");
        g->ok("scene Story");
    }
    return g;
}

// Shorthand for rows about a field. Rows on the view or a flag are written out as Row, since their
// targets take no "op_manager." prefix.
Row at(double t, const std::string& field, bool shown) { return Row{t, op(field), shown}; }
} // namespace

// The same objects are read after both kinds of entry, with no time advanced in between, so this
// pins what the start of the scene itself sets up.
TEST(op_manager, FirstEntryAgainstReEntry) {
    struct Case {
        bool started;
        std::vector<std::pair<const char*, bool>> shown;
    };
    const Case cases[] = {
        {false,
         {{"tyutoriaruPanel", true},
          {"tyutoriaruOpeningbutton", true},
          {"tyutoriarumenuingbutton", false},
          {"ALLOWPanel", false},
          {"SlotPanel", false},
          {"bgm1", false},
          {"STARTimage1", false},
          {"START", false},
          {"tyutoriaruStart", false}}},
        {true,
         {{"tyutoriaruPanel", false},
          {"tyutoriaruOpeningbutton", false},
          {"tyutoriarumenuingbutton", true},
          {"ALLOWPanel", true},
          {"SlotPanel", true},
          {"bgm1", true},
          {"STARTimage2", false},
          {"START2", false},
          {"tyutoriaruStart", false}}},
    };
    for (const Case& c : cases) {
        auto game = entered(c.started);
        StoryGame& g = *game;
        for (auto& [f, want] : c.shown)
            EXPECT_EQ(g.shown(op(f)), want) << f << (c.started ? " (re-entry)" : "");
    }
}

// Steps are mostly pinned by a pair of rows: before(1) is 59/60 s, where the old state must still
// hold, and 1 is where the new one must. A step that comes a frame early fails the first row, a
// late one the second.
TEST(op_manager, Timelines) {
    struct Case {
        // Without this some rows would prove nothing: START2 is hidden on first entry, so
        // Start_gamestart hiding it at 1 s can be seen only if it was shown before.
        std::vector<std::string> show; // shown before the call
        Timeline tl;
    };
    // After the rows the lists follow in the order effects, text sounds, cuts, writes, banner
    // removals, ending loads. So the {0} in Start_gamestart and Skip_oppeninig is one progress
    // write at the start, and the list {4.5, 8, 9, 10} in StartOppening2 holds cuts, which match
    // the effects 25 and 26 but not effect 8 at 1 s. The closing number runs each case half a
    // second past its last row, as with 14 and 14.5, so that what the last step sets off still
    // falls within the run.
    const Case cases[] = {
        {{"tyutoriaruStart"},
         {"call op_manager StartOppening",
          {at(0, "Fadeinout", true), Row{0, "view", "Panel6"}, at(before(1), "tyutoriaruPanel", true),
           at(1, "tyutoriaruPanel", false), at(1, "tyutoriaruStart", false),
           at(1, "STARTimage1", true), at(before(4), "Fadeinout", true), at(4, "Fadeinout", false),
           at(before(13), "START", false), at(13, "START", true)},
          {},
          {},
          {},
          {},
          {},
          {},
          13.5}},
        {{"START", "STARTimage1"},
         {"call op_manager StartOppening2",
          {at(0, "START", false), at(0, "Fadeinout", true), at(before(1), "STARTimage2", false),
           at(1, "STARTimage2", true), at(1, "STARTimage1", false), at(4, "Fadeinout", false),
           at(before(11), "Fadeinout", false), at(11, "Fadeinout", true),
           at(before(12), "STARTimage2", true), at(12, "STARTimage2", false),
           at(before(14), "START2", false), at(14, "START2", true), at(14, "Fadeinout", false)},
          // Each of 25 and 26 comes right after a cut of whatever effect still plays.
          {{1, 8}, {4.5, 25}, {8, 26}, {9, 26}, {10, 26}},
          {},
          {4.5, 8, 9, 10},
          {},
          {},
          {},
          14.5}},
        {{"START2"},
         {"call op_manager Start_gamestart",
          {at(0, "Fadeinout", true), Row{0, "flag stagesave1", true},
           at(0, "tyutoriaruOpeningbutton", false), at(0, "tyutoriarumenuingbutton", true),
           at(before(1), "START2", true), at(1, "START2", false), Row{1, "view", "Panel0"},
           at(4, "Fadeinout", false), at(before(5), "ALLOWPanel", false), at(5, "ALLOWPanel", true),
           at(5, "SlotPanel", true), at(5, "bgm1", true)},
          {},
          {},
          {},
          {0},
          {},
          {},
          5.5}},
        {{"START", "START2"},
         {"call op_manager Skip_oppeninig",
          {at(0, "Fadeinout3", true), at(0, "Fadeinout", true),
           at(0, "tyutoriaruOpeningbutton", false), at(0, "tyutoriarumenuingbutton", true),
           Row{0, "flag stagesave1", true}, at(1, "START", false), at(1, "START2", false),
           Row{before(4), "view", "Panel6"}, Row{4, "view", "Panel0"},
           at(before(5), "Fadeinout3", true), at(5, "Fadeinout", false), at(5, "ALLOWPanel", true),
           at(5, "SlotPanel", true), at(5, "bgm1", true), at(5, "Fadeinout3", false)},
          {},
          {},
          {},
          {0},
          {},
          {},
          5.5}},
        {{},
         {"call op_manager Tytoriaru_open", {at(0, "tyutoriaruStart", true)}, {}, {}, {}, {}, {}, {}, 0.5}},
    };
    for (const Case& c : cases) {
        // Each case gets its own game in the first-entry state. Two of the calls set stagesave1,
        // and a shared game would carry that flag and the shown objects over into the next case.
        auto game = entered(false);
        StoryGame& g = *game;
        // Done before runTimeline, because that takes its start time from the moment it is called.
        for (auto& s : c.show) g.ok("setshown " + op(s) + " true");
        runTimeline(g, c.tl);
    }
}
