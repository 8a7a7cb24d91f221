/*
 * Runs the hint and answer panels inside a whole test game, starting from a stored record or
 * setting flags as play goes on. ShowPanel writes the current step's hint, then sets and saves
 * that step's flag; answerpanel shows explanation, answer and picture and sets no flag. The flag
 * unlocks the answer button when the hint menu is next opened, so the order of showing, closing
 * and reopening matters. Expected steps and texts come from the tests' own reading of the path,
 * and the last test loads a faulty table to check that the scene refuses it.
 */
#include "game/hints/Messagepanel.h"

#include "game/progress/SaveData.h"
#include "tests/game/hints/HintPathReading.h"
#include "tests/support/MapContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace bm;
using namespace bm::game;

namespace {

void loadWith(test::TestGame& g, const test::NamedFlags& f) { test::loadInPlay(g, f); }

std::string text(test::TestGame& g, const std::string& label) {
    return g.ok("text Messagepanel." + label)["text"];
}
// The flag of a step sits at the index equal to the step's number, so step 61 is read from
// gimmick[61].
bool stepFlag(test::TestGame& g, int step) {
    return g.ok("flags")["gimmick"][static_cast<std::size_t>(step)].get<bool>();
}

// Sets the terms of a condition through the progress store, as play would.
void reach(test::TestGame& g, const std::string& condition) {
    // Terms are only added, so what earlier conditions set stays set. "got sen_panel, gyouza_kawa;
    // used doraiba; flag image_menu" makes four calls: two of SetGetItemFlag, one of
    // SetUseItemFlag and one of SetGimmickFlag.
    for (auto& t : test::readCondition(condition)) {
        if (t.kind == "got") g.ok("call savemanage SetGetItemFlag " + t.name);
        else if (t.kind == "used")
            g.ok("call savemanage SetUseItemFlag " + t.name);
        else
            g.ok("call savemanage SetGimmickFlag " + t.name);
    }
}

// The path in the order a player walks it: from step 61 up to step 140.
std::vector<test::ExpectedHintStep> pathUpwards() {
    // Reversed into a new list, because the expected path runs from 140 down for the first-match
    // rule and must stay that way for expectedStep.
    auto p = test::expectedHintPath();
    return {p.rbegin(), p.rend()};
}

void openHintMenu(test::TestGame& g) {
    // Closing everything first lets the helper start from any state of the menu. Opening the hint
    // menu afresh is also what makes the answer button update.
    g.ok("call MenuManager CLOSEALLMENU");
    EXPECT_EQ(g.ok("press MenuManager MENU")["ran"], true);
    EXPECT_EQ(g.ok("press MenuManager Hint")["ran"], true);
}

} // namespace

TEST(Messagepanel, FreshRecordShowsStep61AndSavesItsFlag) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("tap /Story/tyutoriaruPanel/FirstEntrySkip"); // a new game, the opening skipped
    g.ok("advance 3");
    openHintMenu(g);
    g.take();
    g.ok("call Messagepanel ShowPanel"); // as the hint's rewarded advertisement does
    EXPECT_EQ(text(g, "messageText"),
              "シュウマイをよく見てみよう。\n\nグリーンピースの位置が怪しいが…？");
    EXPECT_TRUE(g.visible("Messagepanel.secondhinto"));
    EXPECT_FALSE(shown(g, "Messagepanel.hintomenue"));
    EXPECT_TRUE(stepFlag(g, 61));
    // Read back from the store and not from the running game, which proves that the flag was saved
    // and not merely set.
    auto stored = fromJson(*g.store().get("SaveData"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->gimmick[static_cast<std::size_t>(Flag::savefile1)]);
    auto writes = g.take("store");
    ASSERT_EQ(writes.size(), 2u) << writes.dump();
    EXPECT_EQ(writes[1]["op"], "flush");
}

// The hint menu's hint button asks for the hint's rewarded advertisement; the hint comes with
// its reward, not before.
TEST(Messagepanel, HintButtonShowsTheHintOnceTheAdvertisementPays) {
    test::TestGame g;
    test::loadInPlay(g, {{"panda_ponpon"}, {}, {}});
    g.ok("advance 3");
    openHintMenu(g);
    auto r = g.ok("press reword ShowReawrd");
    EXPECT_EQ(r["hit"], "HintButton");
    // A step's flag is set when its hint is shown, so its absence tells that the hint was not
    // given early.
    EXPECT_FALSE(stepFlag(g, 63)) << "nothing before the reward";
    g.ok("ads reward");
    g.ok("ads close");
    EXPECT_TRUE(g.visible("Messagepanel.secondhinto"));
    EXPECT_EQ(text(g, "messageText"), test::expectedRow(63).hint);
    EXPECT_TRUE(stepFlag(g, 63));
}

TEST(Messagepanel, StartStepHidesAnswerButtonPanelsAndPictures) {
    test::TestGame g;
    test::loadInPlay(g);
    for (const char* o : {"answerbuttonON", "secondhinto", "secondhinto2", "hinto1_sensu",
                          "hinto1_bunryou", "hinto1_kasa", "hinto1_menu", "hinto1_hasi",
                          "hinto1_ramp", "hinto1_mazyan", "hinto1_greenpeace", "hinto1_kingyo"})
        EXPECT_FALSE(shown(g, std::string("Messagepanel.") + o)) << o;
}

TEST(Messagepanel, HintOfTheFurthestStepReached) {
    // The furthest row that holds wins, whatever else is missing or present: the last key got
    // gives 139 and the last key used gives 140. One ingredient in the pot leaves the step at 132;
    // with all four used it is 133. The second doll alone satisfies no row above 61.
    struct Case {
        const char* what;
        test::NamedFlags flags;
        int step;
    } cases[] = {
        {"last key got, little else", {{"saigonokagi"}, {}, {}}, 139},
        {"last key got, much else",
         {{"saigonokagi", "touhu_cut", "hikiniku", "sen_panel"},
          {"tama", "dai"},
          {"image_menu", "stagesave2"}},
         139},
        {"last key used", {{"saigonokagi"}, {"saigonokagi"}, {}}, 140},
        {"only the second doll", {{"panda_tyontyon"}, {}, {}}, 61},
        {"no secret sauce yet, spring onion got",
         {{"touhu_cut", "hikiniku", "konegi"}, {}, {"image_bunryou"}},
         120},
        {"four ingredients got", {{"touhu_cut", "hikiniku", "hidennotare", "konegi"}, {}, {}}, 132},
        {"one ingredient in the pot",
         {{"touhu_cut", "hikiniku", "hidennotare", "konegi"}, {"touhu_cut"}, {}},
         132},
        {"all four in the pot",
         {{"touhu_cut", "hikiniku", "hidennotare", "konegi"},
          {"touhu_cut", "hikiniku", "hidennotare", "konegi"},
          {}},
         133},
        {"second stage begun", {{}, {}, {"stagesave2"}}, 97},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame g;
        loadWith(g, c.flags);
        EXPECT_EQ(g.ok("hint")["step"], c.step);
        g.ok("call Messagepanel ShowPanel");
        EXPECT_EQ(text(g, "messageText"), test::expectedRow(c.step).hint);
        EXPECT_TRUE(stepFlag(g, c.step));
        // The steps own the flags from 61 to 140 and no case sets one beforehand, so a set flag
        // other than the current step's was set by mistake.
        int others = 0;
        auto gimmick = g.ok("flags")["gimmick"];
        for (int s = 61; s <= 140; ++s)
            others += s != c.step && gimmick[static_cast<std::size_t>(s)].get<bool>();
        EXPECT_EQ(others, 0) << "only the current step's flag is set";
    }
}

TEST(Messagepanel, SameStepTwiceShowsTheSameHintAndSavesAgain) {
    test::TestGame g;
    loadWith(g, {{"panda_ponpon"}, {}, {}});
    g.ok("call Messagepanel ShowPanel");
    std::string first = text(g, "messageText");
    g.ok("call Messagepanel SecondHintPanelHide");
    // Leaves only the second showing's store events to count: a write and a flush, made although
    // the flag was already set.
    g.take();
    g.ok("call Messagepanel ShowPanel");
    EXPECT_EQ(text(g, "messageText"), first);
    EXPECT_EQ(first, test::expectedRow(63).hint);
    EXPECT_EQ(g.take("store").size(), 2u) << "the record is written again";
    EXPECT_TRUE(stepFlag(g, 63));
}

// Random stored records: the hint shown and the flag set are those of the first step, from
// 140 down, whose condition the record meets.
TEST(Messagepanel, RandomRecordsShowTheFirstMatchingStep) {
    std::mt19937 rng(7140);
    for (int run = 0; run < 24; ++run) {
        test::NamedFlags f = test::randomFlags(rng, run);
        int want = test::expectedStep(f);
        SCOPED_TRACE("run " + std::to_string(run) + ", step " + std::to_string(want));
        test::TestGame g;
        loadWith(g, f);
        auto before = g.ok("flags")["gimmick"];
        g.ok("call Messagepanel ShowPanel");
        EXPECT_EQ(text(g, "messageText"), test::expectedRow(want).hint);
        auto after = g.ok("flags")["gimmick"];
        for (int s = 0; s < 160; ++s) {
            auto i = static_cast<std::size_t>(s);
            // Compared with the state just before ShowPanel, each flag must keep its value, and
            // only the current step's flag may turn on. A flag that got cleared would fail as
            // well.
            EXPECT_EQ(after[i].get<bool>(), before[i].get<bool>() || s == want) << "flag " << s;
        }
    }
}

// A walk along the path: setting each step's flags in turn, the current step never goes
// down, and it is the step just reached, with that step's hint.
TEST(Messagepanel, WalkAlongThePathNeverGoesDown) {
    test::TestGame g;
    test::loadInPlay(g);
    int previous = 0;
    for (const auto& row : pathUpwards()) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        // One game serves the whole walk, so the rows of earlier steps still hold here. The new
        // step is found because the search starts from 140, and no row further on may hold yet.
        reach(g, row.condition);
        int step = g.ok("hint")["step"];
        EXPECT_GE(step, previous);
        EXPECT_EQ(step, row.step);
        g.ok("call Messagepanel ShowPanel");
        EXPECT_EQ(text(g, "messageText"), row.hint);
        EXPECT_TRUE(stepFlag(g, row.step));
        g.ok("call Messagepanel SecondHintPanelHide");
        previous = step;
    }
    // Catches a path that is empty or ends too early, which the loop itself would let through.
    EXPECT_EQ(previous, 140);
}

// The answer panel at every step: explanation, answer (or empty), the fourth label empty,
// the step's picture and no other, no flag set and the hint text left alone.
TEST(Messagepanel, AnswerPanelTextsAndPictureAtEveryStep) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("setshown Messagepanel.messageText4 true");
    for (const auto& row : pathUpwards()) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        reach(g, row.condition);
        // Old texts in the labels show what answerpanel does to each: the third is replaced or
        // emptied, the fourth is emptied, and the hint text must still read "before" afterwards.
        g.ok("settext Messagepanel.messageText4 left over");
        g.ok("settext Messagepanel.messageText3 left over");
        g.ok("settext Messagepanel.messageText before");
        auto before = g.ok("flags");
        g.ok("call Messagepanel answerpanel");
        EXPECT_TRUE(g.visible("Messagepanel.secondhinto2"));
        EXPECT_FALSE(shown(g, "Messagepanel.hintomenue"));
        EXPECT_EQ(text(g, "messageText2"), row.explanation);
        EXPECT_EQ(text(g, "messageText3"), row.answer);
        EXPECT_EQ(text(g, "messageText4"), "");
        EXPECT_EQ(text(g, "messageText"), "before");
        for (const char* p : kAnswerPictures)
            EXPECT_EQ(shown(g, std::string("Messagepanel.") + p), row.picture == std::string(p)) << p;
        EXPECT_EQ(g.ok("flags"), before) << "the answer sets no flag";
        // Needed before the next step: pictures stay on until the panels are closed, so this
        // step's picture would fail the next round's check.
        g.ok("call Messagepanel SecondHintPanelHide");
    }
}

// Goes through steps 61, 63 and 77 without closing in between. Step 61 brings hinto1_greenpeace,
// 63 an answer text and 77 hinto1_hasi; both pictures are then up together until a single close
// hides them.
TEST(Messagepanel, PicturesStayUntilThePanelsAreClosed) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("call Messagepanel answerpanel");
    EXPECT_TRUE(shown(g, "Messagepanel.hinto1_greenpeace"));
    EXPECT_EQ(text(g, "messageText3"), "");

    reach(g, "got panda_ponpon");
    ASSERT_EQ(g.ok("hint")["step"], 63);
    g.ok("call Messagepanel answerpanel");
    EXPECT_EQ(text(g, "messageText3"), "入力欄の上から順番に数えて\n「4→1→2→1→3」");
    EXPECT_TRUE(shown(g, "Messagepanel.hinto1_greenpeace")) << "an earlier picture stays";

    reach(g, "got sen_panel, gyouza_kawa; used doraiba; flag image_menu");
    ASSERT_EQ(g.ok("hint")["step"], 77);
    g.ok("call Messagepanel answerpanel");
    EXPECT_TRUE(shown(g, "Messagepanel.hinto1_hasi"));
    EXPECT_TRUE(shown(g, "Messagepanel.hinto1_greenpeace"));
    EXPECT_EQ(text(g, "messageText3"), "");

    g.ok("press Messagepanel SecondHintPanelHide");
    EXPECT_FALSE(shown(g, "Messagepanel.secondhinto2"));
    EXPECT_FALSE(shown(g, "Messagepanel.hinto1_hasi"));
    EXPECT_FALSE(shown(g, "Messagepanel.hinto1_greenpeace"));
}

// The answer button: usable only at a step whose hint was shown, and refreshed only when the
// hint menu is opened.
TEST(Messagepanel, AnswerButtonUnlocksOnReopeningAfterTheStepsHint) {
    test::TestGame g;
    test::loadInPlay(g);
    auto answerUsable = [&] {
        bool on = shown(g, "Messagepanel.answerbuttonON"),
             off = shown(g, "Messagepanel.answerbuttonOFF");
        EXPECT_NE(on, off) << "exactly one face of the answer button";
        return on;
    };
    // The rows share one game and run in order, each going on from the state the last one left.
    // Showing the hint of step 61 sets its flag, but the button stays locked until the panel is
    // closed back to the hint menu.
    struct Row {
        const char* what;
        std::function<void()> act;
        bool usable;
    } timeline[] = {
        {"fresh game, hint menu opened", [&] { openHintMenu(g); }, false},
        {"hint of step 61 shown", [&] { g.ok("call Messagepanel ShowPanel"); }, false},
        {"hint panel closed back to the hint menu",
         [&] { g.ok("press Messagepanel SecondHintPanelHide"); }, true},
        {"menu closed and the hint menu opened again", [&] { openHintMenu(g); }, true},
        {"moved on to step 63, hint menu opened",
         [&] {
             // Step 63 becomes current with its own flag still unset, and the flag of step 61 does
             // not count for it.
             reach(g, "got panda_ponpon");
             openHintMenu(g);
         },
         false},
        {"hint of step 63 shown and the hint menu opened",
         [&] {
             g.ok("call Messagepanel ShowPanel");
             g.ok("call Messagepanel SecondHintPanelHide");
             openHintMenu(g);
         },
         true},
    };
    for (auto& row : timeline) {
        row.act();
        EXPECT_EQ(answerUsable(), row.usable) << row.what;
    }
    // The usable face asks for the answer's rewarded advertisement; watched, it opens the answer.
    g.ok("advance 3");
    EXPECT_EQ(g.ok("tap Messagepanel.answerbuttonON")["ran"], true);
    EXPECT_EQ(g.ok("ads state")["showing"]["placement"], "reword2_answer");
    g.ok("ads reward");
    g.ok("ads close");
    EXPECT_TRUE(shown(g, "Messagepanel.secondhinto2"));
    EXPECT_EQ(text(g, "messageText2"), test::expectedRow(63).explanation);
    g.ok("call Messagepanel SecondHintPanelHide");
    // Getting the second doll moves the path on to a step whose hint has not been shown, which
    // locks the button again.
    reach(g, "got panda_tyontyon");
    openHintMenu(g);
    auto locked = g.ok("tap Messagepanel.answerbuttonOFF");
    EXPECT_EQ(locked["hit"], "answerbuttonOFF");
    EXPECT_EQ(locked["ran"], false) << "the locked face does nothing";
}

// The lock goes by the flag of the current step alone. In the first game 138 has been shown and
// the last key moves the step to 139; in the second the step is 63 and the record holds
// savefile80. The button stays locked in both.
TEST(Messagepanel, LastKeyStepLockedThoughTheStepBeforeWasShown) {
    test::TestGame g;
    loadWith(g, {{}, {}, {"word_last_goukaku"}});
    g.ok("call Messagepanel ShowPanel");
    ASSERT_TRUE(stepFlag(g, 138));
    g.ok("call Messagepanel SecondHintPanelHide");
    reach(g, "got saigonokagi");
    openHintMenu(g);
    EXPECT_FALSE(shown(g, "Messagepanel.answerbuttonON"));
    EXPECT_TRUE(shown(g, "Messagepanel.answerbuttonOFF"));
    // A later step's flag does not unlock an earlier step either.
    test::TestGame h;
    loadWith(h, {{"panda_ponpon"}, {}, {"savefile80"}});
    openHintMenu(h);
    EXPECT_FALSE(shown(h, "Messagepanel.answerbuttonON"));
}

TEST(Messagepanel, BadHintTableStopsTheLoadNamingFileStepAndMember) {
    test::MapContent files;
    // A scene with just a savemanage and a Messagepanel that names the table. The row for step 61
    // is valid, which leaves 'panda' as the one thing to refuse.
    files.files["manifest.json"] =
        R"({"scenes": {"S": "s.json"}, "assets": {"HintSteps": "assets/hs.json"}, "settings": "settings.json"})";
    files.files["settings.json"] = "{}";
    files.files["s.json"] = R"({"objects": [{"name": "savemanage", "roles": {"savemanage": {}}},
        {"name": "M", "roles": {"Messagepanel": {"HintSteps": "HintSteps"}}}]})";
    files.files["assets/hs.json"] =
        R"({"steps": [{"step": 70, "got": ["panda"], "hint": "h", "explanation": "e"},
        {"step": 61, "hint": "h", "explanation": "e"}]})";
    test::TestGame g(files);
    auto r = g.cmd("scene S");
    EXPECT_EQ(r["ok"], false);
    std::string error = r.value("error", "");
    // find accepts the words anywhere, so the scene load may put its own text around the table
    // reader's message.
    EXPECT_NE(error.find("HintSteps: assets/hs.json: steps[0] (step 70).got[0]: 'panda' is not a "
                         "member of Item.Type"),
              std::string::npos)
        << error;
}
