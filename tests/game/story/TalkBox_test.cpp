// The typewriter boxes TAlkMANAGER, TALKMANAGER0 and TALKMANAGER2 on small fixture scenes.
#include "tests/game/story/StoryGame.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/story/TalkBox.h"
#include "game/story/TextUnits.h"

#include <gtest/gtest.h>

using namespace bm;
using bm::test::StoryGame;

namespace {
// The same step runUntil uses, so adding kFrame to a time means one frame later.
constexpr double kFrame = 1.0 / 60;

// A scene holding the sound board and one box of `cls` with these sentences.
std::map<std::string, std::string> boxScene(const std::string& cls, const json& sentences,
                                            int start = 0, bool shown = true) {
    // Only Episode is marked hidden. Next and Sankaku are not, so a test that finds them hidden
    // while text is being typed sees the box's own work.
    json box = json::parse(R"({"name": "Box", "rect": [0, -500, 900, 300], "image": {"color": "#000000"},
      "children": [
        {"name": "Text", "rect": [0, 0, 800, 200], "text": {"text": ""}},
        {"name": "Next", "rect": [380, -100, 100, 80], "button": [{"target": "#Box", "op": "OnClickNext"}]},
        {"name": "Episode", "shown": false, "rect": [380, -100, 100, 80], "button": []},
        {"name": "Sankaku", "rect": [300, -100, 40, 40], "image": {"color": "#ffffff"}}]})");
    box["shown"] = shown;
    // The first four entries link to the child objects by name. The sentences go in exactly as
    // given, whatever their JSON type, which lets a test feed the loader a malformed value.
    json role = {
        {"novelText", "#Text"},      {"nextBtn", "#Next"},     {"Nextepisodebutton", "#Episode"},
        {"animsankaku", "#Sankaku"}, {"sentences", sentences}, {"i", start}};
    box["roles"] = json::object();
    box["roles"][cls] = role;
    json scene = {
        {"objects",
         json::array({test::audioBoardNode(),
                      {{"name", "UI"}, {"canvas", {{"mode", "overlay"}}}, {"children", {box}}}})}};
    return {{"manifest.json", test::fixtureManifest({"Box"})}, {"scenes/Box.json", scene.dump()}};
}

const std::string kTwenty = "いらっしゃいませ。本日はもう閉店ですよ！"; // 20 units
} // namespace

// Typing from the load of the scene: one unit every 0.05 s, the first at once.
TEST(TalkBox, TypesOneUnitEveryTwentiethOfASecond) {
    // The times in the table rest on this length: the first unit appears at 0, so the twentieth is
    // due at 19 x 0.05 = 0.95 s.
    ASSERT_EQ(game::utf16Length(kTwenty), 20u);
    StoryGame g(boxScene("TAlkMANAGER", json::array({kTwenty, "次へ"})));
    g.ok("scene Box");
    struct Row {
        double t;
        std::string text;
        bool next;
        bool triangle;
    };
    // Units visible at t are 1 + t / 0.05, rounded down: 2 at 0.05, 19 at 0.9, 20 at 0.95. Rows
    // must stay in rising order of time, since runUntil cannot go back.
    const Row rows[] = {
        {kFrame, "い", false, false},
        {0.05, "いら", false, false},
        {0.9, "いらっしゃいませ。本日はもう閉店ですよ", false, false},
        {0.95, kTwenty, false, false}, // complete; the per-frame step sees it next frame
        {0.95 + kFrame, kTwenty, true, true},
        {2.0, kTwenty, true, true},
    };
    for (const Row& r : rows) {
        g.runUntil(r.t);
        EXPECT_EQ(g.text("/UI/Box/Text"), r.text) << "t=" << r.t;
        EXPECT_EQ(g.shown("/UI/Box/Next"), r.next) << "t=" << r.t;
        EXPECT_EQ(g.shown("/UI/Box/Sankaku"), r.triangle) << "t=" << r.t;
        // Stays hidden to the end because a second sentence follows; Next is offered in its place.
        EXPECT_FALSE(g.shown("/UI/Box/Episode")) << "t=" << r.t;
    }
}

TEST(TalkBox, NextTypesTheFollowingSentenceAndTheLastOffersTheNextEpisode) {
    StoryGame g(boxScene("TALKMANAGER0", json::array({"a", "麺だ", "おわり"})));
    g.ok("scene Box");
    // The one-unit sentence is complete by now, so the press moves on to the next one.
    g.runUntil(0.1);
    EXPECT_TRUE(g.ok(std::string("press ") + "TALKMANAGER0" + " OnClickNext")["ran"]);
    double t0 = g.engine().sceneTime();
    EXPECT_FALSE(g.shown("/UI/Box/Sankaku"));
    // No frame has run since the press: the first unit is typed by the press itself.
    EXPECT_EQ(g.text("/UI/Box/Text"), "麺");
    // The second unit is due 0.05 s after the press, and the buttons follow one frame after the
    // text is complete.
    g.runUntil(t0 + 0.05 + kFrame);
    EXPECT_EQ(g.text("/UI/Box/Text"), "麺だ");
    EXPECT_TRUE(g.shown("/UI/Box/Next"));
    EXPECT_FALSE(g.shown("/UI/Box/Episode"));
    g.ok(std::string("press ") + "TALKMANAGER0" + " OnClickNext");
    double t1 = g.engine().sceneTime();
    // Three units: the last is due 0.1 s after the press, then one frame for the buttons.
    g.runUntil(t1 + 0.1 + kFrame);
    EXPECT_EQ(g.text("/UI/Box/Text"), "おわり");
    EXPECT_FALSE(g.shown("/UI/Box/Next"));
    EXPECT_TRUE(g.shown("/UI/Box/Episode"));
    EXPECT_TRUE(g.shown("/UI/Box/Sankaku"));
    EXPECT_EQ(g.ok(std::string("get ") + "TALKMANAGER0" + " i")["value"], 2);
}

TEST(TalkBox, NextOnTheLastSentenceChangesNothing) {
    // Starts at index 1 of two sentences, so the box is on its last sentence from the load.
    StoryGame g(boxScene("TALKMANAGER2", json::array({"はい", "おわり"}), 1));
    g.ok("scene Box");
    g.runUntil(0.5);
    // Drops the events of typing this sentence, so that a play found below can only come from the
    // extra OnClickNext.
    g.take();
    g.ok(std::string("call ") + "TALKMANAGER2" + " OnClickNext");
    g.runUntil(1.0);
    EXPECT_EQ(g.ok(std::string("get ") + "TALKMANAGER2" + " i")["value"], 1);
    EXPECT_EQ(g.text("/UI/Box/Text"), "おわり");
    EXPECT_TRUE(g.shown("/UI/Box/Sankaku"));
    for (auto& e : g.take("charSE")) EXPECT_NE(e["op"], "play");
}

TEST(TalkBox, OneSentenceShowsOnlyTheNextEpisodeButton) {
    StoryGame g(boxScene("TAlkMANAGER", json::array({"ひとこと"})));
    g.ok("scene Box");
    // The four units are due at 0, 0.05, 0.1 and 0.15, so these times fall before, at and after
    // completion. Next must not appear at any of them.
    for (double t : {0.05, 0.1, 0.15, 0.2, 0.25, 1.0}) {
        g.runUntil(t);
        EXPECT_FALSE(g.shown("/UI/Box/Next")) << t;
    }
    EXPECT_TRUE(g.shown("/UI/Box/Episode"));
}

TEST(TalkBox, EmptySentenceIsCompleteAtOnce) {
    StoryGame g(boxScene("TAlkMANAGER", json::array({"", "次"})));
    g.ok("scene Box");
    // Checked straight after the load with no frame run: with no units to type there is nothing to
    // wait for. The second sentence makes it Next rather than the next episode button.
    EXPECT_TRUE(g.shown("/UI/Box/Next"));
    EXPECT_TRUE(g.shown("/UI/Box/Sankaku"));
}

// A character outside the basic plane takes two units and appears whole with the second.
TEST(TalkBox, CharacterOutsideTheBasicPlaneIsNeverShownHalf) {
    StoryGame g(boxScene("TAlkMANAGER", json::array({"ん🍜🥟"})));
    g.ok("scene Box");
    struct Row {
        double t;
        const char* text;
    };
    // The units are due at 0, 0.05, 0.1, 0.15 and 0.2. At 0.05 and 0.15 only the first half of a
    // pair has been reached, so the text stays as it was.
    const Row rows[] = {
        {kFrame, "ん"}, {0.05, "ん"}, {0.1, "ん🍜"}, {0.15, "ん🍜"}, {0.2, "ん🍜🥟"}};
    for (const Row& r : rows) {
        g.runUntil(r.t);
        EXPECT_EQ(g.text("/UI/Box/Text"), r.text) << "t=" << r.t;
    }
    g.runUntil(0.2 + kFrame);
    EXPECT_TRUE(g.shown("/UI/Box/Episode")); // 5 units: complete after 4 x 0.05 s
}

TEST(TalkBox, OnlyTheThirdClassPlaysTheTextSound) {
    struct Case {
        const char* cls;
        bool sound;
    };
    for (Case c :
         {Case{"TAlkMANAGER", false}, Case{"TALKMANAGER0", false}, Case{"TALKMANAGER2", true}}) {
        // The first sentence is a single unit and soon over; the sound is measured on the second,
        // which the press starts.
        StoryGame g(boxScene(c.cls, json::array({"あ", "いうえ"})));
        g.ok("scene Box");
        g.runUntil(0.1);
        // Clears what the first sentence logged, so that the first charSE event below belongs to
        // the press.
        g.take();
        g.ok(std::string("press ") + c.cls + " OnClickNext");
        double t0 = g.engine().sceneTime();
        g.runUntil(t0 + 0.05);
        EXPECT_EQ(g.text("/UI/Box/Text"), "いう") << c.cls;
        // The last of three units is due at 0.1 and the stop comes one frame later; the second
        // extra frame leaves room for rounding.
        g.runUntil(t0 + 0.1 + 2 * kFrame);
        json ev = g.take("charSE");
        if (!c.sound) {
            EXPECT_TRUE(ev.empty()) << c.cls << ": " << ev.dump();
            continue;
        }
        // Started with the tap, stopped in the first frame the sentence is complete.
        ASSERT_GE(ev.size(), 2u) << ev.dump();
        EXPECT_EQ(ev[0]["op"], "play");
        // The 1e-3 tolerance is far below a frame of about 0.0167 s, so being one frame off still
        // fails.
        EXPECT_NEAR(ev[0]["t"].get<double>(), t0, 1e-3);
        EXPECT_EQ(ev[1]["op"], "stop");
        EXPECT_NEAR(ev[1]["t"].get<double>(), t0 + 0.1 + kFrame, 1e-3);
    }
}

TEST(TalkBox, StartsTypingWhenFirstShown) {
    StoryGame g(boxScene("TAlkMANAGER", json::array({"あいう"}), 0, false));
    g.ok("scene Box");
    // A whole second passes with the box hidden, and none of it counts towards typing.
    g.runUntil(1.0);
    EXPECT_EQ(g.text("/UI/Box/Text"), "");
    g.ok("setshown /UI/Box true");
    EXPECT_EQ(g.text("/UI/Box/Text"), "あ");
    // Typing starts at about 1.0, when the box is shown, so the third unit is due 0.1 s later.
    g.runUntil(1.1 + kFrame);
    EXPECT_EQ(g.text("/UI/Box/Text"), "あいう");
}

TEST(TalkBox, BadSentencesStopTheLoadNamingFileObjectAndField) {
    // An empty list, a bare string in place of a list, and a list whose second entry is a number.
    const json bad[] = {json::array(), json("ひとつ"), json::array({"よし", 3})};
    for (const json& s : bad) {
        StoryGame g(boxScene("TALKMANAGER2", s));
        json r = g.cmd("scene Box");
        EXPECT_EQ(r["ok"], false) << s.dump();
        std::string err = r.value("error", "");
        EXPECT_NE(err.find("scenes/Box.json"), std::string::npos) << err;
        EXPECT_NE(err.find("Box"), std::string::npos) << err;
        EXPECT_NE(err.find("sentences"), std::string::npos) << err;
    }
}

TEST(TalkBox, StartIndexOutsideTheSentencesIsReportedAndTypesNothing) {
    StoryGame g(boxScene("TAlkMANAGER", json::array({"あ"}), 3));
    // The load itself must succeed: unlike bad sentences, a bad start index is only logged. With
    // one sentence, 0 is the only valid index.
    g.ok("scene Box");
    g.runUntil(0.5);
    EXPECT_EQ(g.text("/UI/Box/Text"), "");
    EXPECT_FALSE(g.shown("/UI/Box/Episode"));
    bool logged = false;
    for (auto& e : g.take("log"))
        logged |= e.value("text", "").find("sentence index 3") != std::string::npos;
    EXPECT_TRUE(logged);
    // Advancing from the bad index must leave it at 3, neither counting on nor resetting it.
    g.ok(std::string("call ") + "TAlkMANAGER" + " OnClickNext");
    EXPECT_EQ(g.ok(std::string("get ") + "TAlkMANAGER" + " i")["value"], 3);
}

// The boxes are found by class, without type information (the page is built without it): each
// of the three box classes is a box, and no other behaviour of the scene is.
TEST(TalkBox, AsTalkBoxFindsTheBoxesAndNothingElse) {
    for (const char* cls : {"TAlkMANAGER", "TALKMANAGER0", "TALKMANAGER2"}) {
        StoryGame g(boxScene(cls, json::array({"a"})));
        g.ok("scene Box");
        int boxes = 0;
        const auto& all = g.engine().scene()->behaviours();
        // Makes sure the scene also holds behaviours that are not boxes, such as the sound board;
        // otherwise the loop could not show that they are turned down.
        ASSERT_GT(all.size(), 1u) << cls;
        for (Behaviour* b : all) {
            // The dynamic_cast serves as the reference answer, so this test itself has to be built
            // with type information.
            EXPECT_EQ(game::asTalkBox(b), dynamic_cast<game::TalkBox*>(b)) << b->classInfo().name;
            boxes += game::asTalkBox(b) != nullptr;
        }
        EXPECT_EQ(boxes, 1) << cls;
    }
    EXPECT_EQ(game::asTalkBox(nullptr), nullptr);
}
