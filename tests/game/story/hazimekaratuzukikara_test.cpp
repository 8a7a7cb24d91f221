/*
 * Drives the title scene with the driver's text commands and checks what it shows over time, what
 * its buttons write to the progress record and where they lead. The visible objects are folded
 * into one string, and the timeline helper steps the scene clock from row to row comparing that
 * string with the expected one. Each test builds its own game, and a saved record has to be in the
 * store before the scene command for the returning look to appear. Taking the events just before a
 * button press leaves only what that press caused to be checked.
 */
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// The order here is the order of names in shownSet's string, so the expected strings in the rows
// must list their objects in the same order.
const char* kTitleObjects[] = {"Title",        "Taptostart_text", "titlemenu",
                               "osirase",      "continueButton",  "startButton",
                               "kakuninPanel", "tracckingmenu"};

// Joins the names of the shown objects with single spaces; with none shown the result is empty.
std::string shownSet(test::TestGame& g) {
    std::string out;
    for (const char* o : kTitleObjects)
        if (g.ok(std::string("shown #") + o)["shown"].get<bool>())
            out += std::string(out.empty() ? "" : " ") + o;
    return out;
}

// The string is the complete set: an object that is shown but not listed fails the row as much as
// a missing one. Rows go in ascending time.
struct Row {
    double t;
    const char* shown;
};

// Keeps the time already run in done and advances only by the difference. For rows at 0, 5.9 and
// 6.0 the first is checked without advancing, the second after 5.883 s more and the third after
// another 0.1 s.
void runTimeline(test::TestGame& g, const std::vector<Row>& rows) {
    double done = 1.0 / 60; // the scene command runs one frame
    for (auto& r : rows) {
        if (r.t > done) g.ok("advance " + std::to_string(r.t - done));
        // A row at 0 must leave done at 1/60; setting it back to 0 would make the next advance one
        // frame too long.
        done = std::max(done, r.t);
        EXPECT_EQ(shownSet(g), r.shown) << "at " << r.t << " s";
    }
}
} // namespace

TEST(Title, FirstRunTimeline) {
    test::TestGame g;
    g.ok("scene Title");
    runTimeline(g, {{0, "Title Taptostart_text"},
                    {5.9, "Title Taptostart_text"},
                    {6.0, "Title Taptostart_text titlemenu"}});
}

TEST(Title, ReturningTimeline) {
    test::TestGame g;
    // A default record with no flag set is enough: its presence alone brings the returning look.
    g.store().set("SaveData", game::toJson(game::SaveData{}));
    g.ok("scene Title");
    runTimeline(g, {{0, "Title titlemenu"},
                    {1.9, "Title titlemenu"},
                    {2.0, "Title titlemenu osirase continueButton startButton"}});
}

TEST(Title, FreshStartWritesTheRecordWithOnlyTrackingSetAndOpensPanel6) {
    test::TestGame g;
    g.ok("scene Title");
    // Drops the events of entering the scene, so that index 0 below is the first event of the
    // press.
    g.take();
    json r = g.ok("press hazimekaratuzukikara OnStartButton");
    EXPECT_TRUE(r["ran"].get<bool>());
    // The whole record is compared, so a second flag left set would fail as well as a missing 159.
    game::SaveData expected;
    expected.gimmick[159] = true;
    EXPECT_EQ(g.store().get("SaveData"), game::toJson(expected));
    json ev = g.take();
    std::vector<std::string> kinds;
    for (auto& e : ev) {
        std::string kind = e["type"].get<std::string>();
        // Events with an operation become "type:op", such as "store:flush"; others, such as
        // "title_se", keep the bare type.
        if (e.contains("op")) {
            kind += ':';
            kind += e["op"].get<std::string>();
        }
        kinds.push_back(kind);
    }
    // Guards the fixed indices up to 4 used below. The order matters: the new record is flushed
    // before the sound and the scene request.
    ASSERT_GE(kinds.size(), 5u);
    EXPECT_EQ(kinds[0], "store:delete");
    EXPECT_EQ(kinds[1], "store:set");
    EXPECT_EQ(kinds[2], "store:flush");
    EXPECT_EQ(kinds[3], "title_se");
    EXPECT_EQ(ev[4]["type"], "scene");
    EXPECT_EQ(ev[4]["name"], "SampleScene");
    EXPECT_EQ(ev[4]["async"], false);
    EXPECT_EQ(g.ok("view")["panel"], "Panel6");
}

TEST(Title, StartOverASavedGameAsksFirstAndOnlyYesResets) {
    test::TestGame g;
    game::SaveData saved;
    // One set flag makes this record differ from both an empty one and a fresh start, so an
    // unwanted reset cannot go unnoticed.
    saved.gimmick[3] = true;
    g.store().set("SaveData", game::toJson(saved));
    g.ok("scene Title");
    // In the returning state the start button first appears at 2 s.
    g.ok("advance 2");
    g.take();
    g.ok("press hazimekaratuzukikara OnStartButton");
    EXPECT_TRUE(g.ok("shown #kakuninPanel")["shown"].get<bool>());
    EXPECT_EQ(g.store().get("SaveData"), game::toJson(saved)) << "asking touches no progress";
    json se = g.take("title_se");
    ASSERT_EQ(se.size(), 1u);
    EXPECT_EQ(se[0]["n"], 1);
    g.ok("press hazimekaratuzukikara CancelButton");
    EXPECT_FALSE(g.ok("shown #kakuninPanel")["shown"].get<bool>());
    se = g.take("title_se");
    ASSERT_EQ(se.size(), 1u);
    EXPECT_EQ(se[0]["n"], 2);
    EXPECT_EQ(g.store().get("SaveData"), game::toJson(saved));
    // Cancelling closed the panel, so the question is asked again before OnStartButton2 confirms
    // it.
    g.ok("press hazimekaratuzukikara OnStartButton");
    g.ok("press hazimekaratuzukikara OnStartButton2");
    game::SaveData fresh;
    fresh.gimmick[159] = true;
    EXPECT_EQ(g.store().get("SaveData"), game::toJson(fresh));
    EXPECT_EQ(g.engine().scene()->name(), "SampleScene");
}

TEST(Title, ContinueOpensPanel0OnceAStageFlagIsSet) {
    test::TestGame g;
    game::SaveData saved;
    saved.gimmick[155] = true; // stagesave1
    g.store().set("SaveData", game::toJson(saved));
    g.ok("ads interstitial nofill"); // the continue goes through inter2, which then does not wait
    g.ok("scene Title");
    g.ok("advance 2");
    EXPECT_TRUE(g.ok("press inter2 ShowINTER")["ran"].get<bool>());
    EXPECT_EQ(g.engine().scene()->name(), "SampleScene");
    EXPECT_EQ(g.ok("view")["panel"], "Panel0");
    // Reads the flag by name after the scene change, which ties the name stagesave1 to index 155
    // of the stored record.
    EXPECT_EQ(g.ok("call savemanage GetGimmickFlag stagesave1")["result"], true);
}

TEST(Title, AfterAFreshStartTheTitleShowsTheReturningState) {
    test::TestGame g;
    g.ok("scene Title");
    g.ok("press hazimekaratuzukikara OnStartButton");
    g.ok("scene Title");
    g.ok("advance 2");
    EXPECT_TRUE(g.ok("shown #continueButton")["shown"].get<bool>());
    EXPECT_FALSE(g.ok("shown #Taptostart_text")["shown"].get<bool>());
}

TEST(Title, LinksOpenTheirSettings) {
    test::TestGame g;
    g.ok("scene Title");
    g.ok("call hazimekaratuzukikara LineButton");
    g.ok("call hazimekaratuzukikara anothergameButton");
    json urls = g.take("url");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0]["url"], g.engine().settings().get("link.line"));
    EXPECT_EQ(urls[1]["url"], g.engine().settings().get("link.otherGames"));
}

TEST(Title, DateoffstartShowsTheFirstRunLook) {
    test::TestGame g;
    g.store().set("SaveData", game::toJson(game::SaveData{}));
    g.ok("scene Title");
    // The returning state shows titlemenu from the start; unless it is hidden here, the row at 0
    // would fail.
    g.ok("setshown #titlemenu false");
    // The scene's first frame ran before this call, yet runTimeline counts it, so the row at 6.02
    // is checked 6.02 - 1/60 = 6.003 s after the call. A row at 6.0 would come one frame early.
    g.ok("call hazimekaratuzukikara Dateoffstart");
    // The returning state's buttons still come at 2 s; the title menu comes 6 s after the call.
    runTimeline(g, {{0, "Title Taptostart_text"},
                    {5.9, "Title Taptostart_text osirase continueButton startButton"},
                    {6.02, "Title Taptostart_text titlemenu osirase continueButton startButton"}});
}
