/*
 * Plays the rewarded advertisement of reword, and in one test of reword2_answer too, through its
 * outcomes: watched, closed early, not loaded, failing to show. A test sets how advertisements
 * behave, loads the scene with the music on, calls ShowReawrd and then compares the events taken
 * with what the scene shows. The event queue is emptied by take(), so a count covers what happened
 * since the previous take(). The advertisement mode is set before the scene loads where the first
 * request has to feel it.
 */
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bm;

namespace {
// The texts of the log lines among events.
std::vector<std::string> logLines(const json& events) {
    std::vector<std::string> out;
    // An event without a type is passed over, since value() falls back to an empty string.
    for (auto& e : events)
        if (e.value("type", "") == "log") out.push_back(e["text"].get<std::string>());
    return out;
}

// Counts the advertisement events of one format and one kind. The type test has to stay first:
// indexing a const json object with a key it lacks is undefined, and other events need not carry a
// format.
int count(const json& events, const std::string& format, const std::string& event) {
    int n = 0;
    for (auto& e : events)
        if (e.value("type", "") == "ad" && e["format"] == format && e["event"] == event) ++n;
    return n;
}


// The main scene with its advertisements loaded and the music playing.
void mainSceneWithMusic(test::TestGame& g) {
    g.ok("scene SampleScene");
    g.ok("advance 2");
    // The music is shown by hand so that its stopping and coming back can be seen.
    g.ok("setshown reword.musicbgm true");
    g.take();
}

// Gives a list rather than one entry, so that a caller can also check that a placement holds
// exactly one advertisement.
json placementAds(test::TestGame& g, const std::string& placement) {
    json out = json::array();
    json state = g.ok("ads state");
    for (auto& a : state["ads"])
        if (a["placement"] == placement) out.push_back(a);
    return out;
}
} // namespace

TEST(Reword, HintWatchedToItsRewardWithTheMusicBackAfterClosing) {
    test::TestGame g;
    mainSceneWithMusic(g);
    g.ok("call reword ShowReawrd");
    EXPECT_FALSE(shown(g, "reword.musicbgm")) << "the music stops for the advertisement";
    g.ok("frames 1");
    json s = g.ok("ads state")["showing"];
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["placement"], "reword");
    EXPECT_EQ(s["unit"], "brackenmoor-test-rewarded-hint");
    // The advertisement is up but not yet rewarded, so the flag must still be unset; the same
    // question after the reward answers true.
    EXPECT_FALSE(g.ok("call savemanage GetGimmickFlag savefile1")["result"].get<bool>());
    g.ok("advance 5"); // the countdown ends: the reward opens the hint panel
    EXPECT_TRUE(shown(g, "Messagepanel.secondhinto"));
    EXPECT_EQ(g.ok("text Messagepanel.messageText")["text"],
              "シュウマイをよく見てみよう。\n\nグリーンピースの位置が怪しいが…？");
    EXPECT_TRUE(g.ok("call savemanage GetGimmickFlag savefile1")["result"].get<bool>());
    // Looks in the stored text itself, so a flag set only in memory would not pass.
    EXPECT_NE(g.store().get("SaveData")->find("true"), std::string::npos)
        << "the step flag is saved";
    g.ok("ads close");
    json ev = g.take();
    // The replacement is requested on closing but has not loaded yet, so its loaded line is absent
    // here and turns up after the advance below.
    EXPECT_EQ(logLines(ev), (std::vector<std::string>{"HandleRewardedAdOpening event received",
                                                      "HandleRewardedAdClosed event received"}));
    EXPECT_EQ(count(ev, "rewarded", "reward"), 1);
    int se2 = 0;
    for (auto& e : ev)
        if (e["type"] == "se" && e["n"] == 2) ++se2;
    EXPECT_EQ(se2, 1);
    EXPECT_EQ(count(ev, "rewarded", "request"), 1)
        << "the next advertisement is requested on closing";
    EXPECT_TRUE(shown(g, "reword.musicbgm"));
    g.ok("advance 1");
    EXPECT_EQ(logLines(g.take()),
              std::vector<std::string>{"HandleRewardedAdLoaded event received"});
}

TEST(Reword, NoneLoadedShowsTheConfirmationAndRequestsANewOne) {
    test::TestGame g;
    g.ok("ads rewarded nofill");
    mainSceneWithMusic(g);
    g.ok("call reword ShowReawrd");
    EXPECT_TRUE(shown(g, "reword.kakuninnpanel"));
    EXPECT_TRUE(shown(g, "reword.musicbgm")) << "nothing plays, the music stays";
    EXPECT_FALSE(shown(g, "Messagepanel.secondhinto")) << "nothing is unlocked";
    json ev = g.take();
    EXPECT_EQ(count(ev, "rewarded", "request"), 1);
    EXPECT_EQ(count(ev, "rewarded", "show"), 0);
    // The new one loads; asking again shows it.
    g.ok("ads rewarded fill");
    // Nothing is loaded for this ask either, but it sends a request under the new setting, and the
    // advance gives that one time to load before the third ask.
    g.ok("call reword ShowReawrd");
    g.ok("advance 2");
    g.ok("call reword ShowReawrd");
    g.ok("frames 1");
    ASSERT_TRUE(g.ok("ads state")["showing"].is_object());
    EXPECT_EQ(g.ok("ads state")["showing"]["placement"], "reword");
}

// A failure to show gives the panel all the same, gives the music back as a close does (only
// with the music switch on) and requests the next advertisement, for both placements.
TEST(Reword, FailureToShowGivesThePanelTheMusicBackAndRequestsTheNext) {
    struct Case {
        const char* placement;
        const char* panel;    // the Messagepanel object the reward opens
        const char* stepFlag; // set by the hint, "" for the answer
        // False hides musichanteion before the ask; musicbgm itself is shown by the helper in
        // either case.
        bool musicOn;
    };
    const Case cases[] = {{"reword", "Messagepanel.secondhinto", "savefile1", true},
                          {"reword", "Messagepanel.secondhinto", "savefile1", false},
                          {"reword2_answer", "Messagepanel.secondhinto2", "", true},
                          {"reword2_answer", "Messagepanel.secondhinto2", "", false}};
    for (const Case& c : cases) {
        const std::string p = c.placement;
        SCOPED_TRACE(p + (c.musicOn ? " music on" : " music off"));
        test::TestGame g;
        g.ok("ads rewarded failshow");
        mainSceneWithMusic(g);
        if (!c.musicOn) g.ok("setshown " + p + ".musichanteion false");
        g.ok("call " + p + " ShowReawrd");
        EXPECT_FALSE(shown(g, p + ".musicbgm")) << "the music stops for the advertisement";
        g.ok("frames 1");
        json ev = g.take();
        EXPECT_EQ(count(ev, "rewarded", "failedToShow"), 1);
        // One line in all: a failed showing logs neither the opening nor the closing, and the
        // message after the colon is empty.
        EXPECT_EQ(logLines(ev), std::vector<std::string>{
                                    "HandleRewardedAdFailedToShow event received with message: "});
        // The music was stopped in both cases, so this is where the switch decides: on brings it
        // back, off leaves it hidden.
        EXPECT_EQ(shown(g, p + ".musicbgm"), c.musicOn);
        EXPECT_FALSE(shown(g, p + ".kakuninnpanel"));
        EXPECT_TRUE(shown(g, c.panel)) << "the panel is given all the same";
        // The first character of "" is the terminator, zero, so the answer rows skip the flag
        // check while the reword rows ask for savefile1.
        if (*c.stepFlag) {
            EXPECT_TRUE(g.ok(std::string("call savemanage GetGimmickFlag ") + c.stepFlag)["result"]
                            .get<bool>());
        }
        EXPECT_EQ(count(ev, "rewarded", "request"), 1) << "the next advertisement is requested";
        // The next ask finds that advertisement loaded and shows it, not the confirmation.
        g.ok("ads rewarded fill");
        g.ok("advance 2");
        // The failure has left its panel open, so the menus are closed before the next ask.
        g.ok("call MenuManager CLOSEALLMENU");
        g.ok("call " + p + " ShowReawrd");
        g.ok("frames 1");
        EXPECT_FALSE(shown(g, p + ".kakuninnpanel"));
        json s = g.ok("ads state")["showing"];
        ASSERT_TRUE(s.is_object());
        EXPECT_EQ(s["placement"], p);
    }
}

TEST(Reword, MusicSwitchedOffStaysOffAfterTheAdvertisement) {
    test::TestGame g;
    mainSceneWithMusic(g);
    // Only the switch is hidden. The music is still shown at this point, so finding it hidden at
    // the end means the close did not bring it back.
    g.ok("setshown reword.musichanteion false");
    g.ok("call reword ShowReawrd");
    g.ok("frames 1");
    g.ok("ads close");
    EXPECT_FALSE(shown(g, "reword.musicbgm"));
    EXPECT_EQ(count(g.take(), "rewarded", "reward"), 0) << "closed early: no reward";
    EXPECT_FALSE(shown(g, "Messagepanel.secondhinto"));
    EXPECT_FALSE(g.ok("call savemanage GetGimmickFlag savefile1")["result"].get<bool>());
}

TEST(Reword, TwoQuickTapsWithNothingLoadedKeepOnlyTheLastRequest) {
    test::TestGame g;
    g.ok("ads rewarded nofill");
    mainSceneWithMusic(g);
    // The failed request from the scene load still has its entry, and its id is the mark to
    // measure the two taps against.
    json before = placementAds(g, "reword");
    ASSERT_EQ(before.size(), 1u);
    g.ok("call reword ShowReawrd");
    g.ok("call reword ShowReawrd");
    EXPECT_EQ(count(g.take(), "rewarded", "request"), 2);
    json after = placementAds(g, "reword");
    ASSERT_EQ(after.size(), 1u);
    // Takes ids to rise with each request. If the failed one had id 4, the first tap would make 5
    // and the second 6; the entry left must be above 5, so it cannot be the first tap's.
    EXPECT_GT(after[0]["id"].get<int>(), before[0]["id"].get<int>() + 1);
}

// Until the advertisement is closed nothing of the game shows through it: the hint that the
// reward has already opened lies under an opaque screen.
TEST(Reword, TheHintStaysHiddenUnderTheAdvertisementUntilItIsClosed) {
    test::TestGame g;
    mainSceneWithMusic(g);
    g.ok("call reword ShowReawrd");
    g.ok("frames 1");
    g.ok("ads reward");
    g.ok("frames 1");
    const std::string hint = g.ok("text Messagepanel.messageText")["text"];
    ASSERT_TRUE(shown(g, "Messagepanel.secondhinto"));
    ASSERT_FALSE(hint.empty());
    const DrawList& list = g.engine().drawList();
    // The list's size stands for "not found". It also keeps the cover test below false until the
    // hint has been met, as no index is greater than it.
    std::size_t hintAt = list.items.size(), coverAt = list.items.size();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& d = list.items[i];
        if (d.kind == DrawItem::Kind::Text && list.text(d) == hint) hintAt = i;
        bool whole = d.kind == DrawItem::Kind::Image && d.x <= 0 && d.y <= 0 && d.w >= 1000 &&
                     d.h >= 1500;
        // Later items are drawn over earlier ones, so only an image after the hint can hide it.
        // Opaque means colour alpha times opacity reaches 1: alpha 1 at opacity 0.5 gives 0.5 and
        // does not count.
        if (whole && d.color.a * d.opacity >= 1.0 && i > hintAt) coverAt = std::min(coverAt, i);
    }
    ASSERT_LT(hintAt, list.items.size()) << "the hint is drawn";
    EXPECT_LT(coverAt, list.items.size()) << "an opaque screen lies over it";
    g.ok("ads close");
    g.ok("frames 1");
    // The list is read afresh after a frame. Here an image counts only if it belongs to no scene
    // object, so a full-size picture of the scene itself is not taken for the advertisement's
    // screen.
    bool covered = false;
    for (const DrawItem& d : g.engine().drawList().items)
        covered |= d.kind == DrawItem::Kind::Image && d.w >= 1000 && d.h >= 1500 &&
                   d.color.a * d.opacity >= 1.0 && d.object == nullptr;
    EXPECT_FALSE(covered) << "closed, the hint is seen";
}
