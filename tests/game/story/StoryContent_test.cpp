// The story as the game's own scenes wire it: taps on the real buttons, from the first
// entry through the opening or the tutorial into play, the escape, and the after-game screen.
#include "game/story/TextUnits.h"
#include "tests/game/story/StoryGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::test;

namespace {
// One frame at 60 frames a second. It is added to the waits below so that a step due exactly at
// the end of a wait has run before the checks.
constexpr double kFrame = 1.0 / 60;

// Taps an object and requires that its operation ran. A reply without "ran" counts as false, and a
// tap taken by something lying above fails as well, so this also checks that the object can be
// reached.
void tapOk(StoryGame& g, const std::string& object) {
    json r = g.ok("tap " + object);
    EXPECT_TRUE(r.value("ran", false)) << object << " -> " << r.dump();
}

// Reads a dialogue box to its end and taps its next-episode button.
void readThrough(StoryGame& g, const std::string& box, const std::string& go = "") {
    // For GOAL1 this gives "/Story/GOAL1/GOAL1", from which the buttons follow:
    // "/Story/GOAL1/GOAL1Next" for the next sentence and
    // "/Story/GOAL1/GOAL1Episode/GOAL1EpisodeGo" to leave the box.
    const std::string base = "/Story/" + box + "/" + box;
    // Allows at most 40 rounds with up to 10 s of scene time each, so a box that never reaches its
    // end fails the test instead of looping forever.
    for (int guard = 0; guard < 40; ++guard) {
        double until = g.engine().sceneTime() + 10;
        while (g.engine().sceneTime() < until && !g.shown(base + "Next") && !g.shown(base + "Episode"))
            g.ok("frames 6");
        // The end is tested before the next button: once the episode button is there, the box is
        // left through it, or through the button named in go, as GOAL7 is by its home button.
        if (g.shown(base + "Episode")) {
            tapOk(g, go.empty() ? base + "Episode/" + box + "EpisodeGo" : go);
            return;
        }
        // ASSERT_TRUE and FAIL leave only this helper. The calling test goes on, so its later
        // failures may simply follow from this one.
        ASSERT_TRUE(g.shown(base + "Next")) << box << " never completed its sentence";
        tapOk(g, base + "Next");
        g.ok("frames 1");
    }
    FAIL() << box << " has no end";
}

// runUntil takes an absolute scene time; this turns it into a wait from now.
void waitFor(StoryGame& g, double seconds) { g.runUntil(g.engine().sceneTime() + seconds); }

// The common state that the ways into play must end in: flag set, view on Panel0, controls and
// music on, and the first-entry panel, tutorial and cover gone. A new way into play should be
// checked with it too.
void expectPlay(StoryGame& g) {
    EXPECT_TRUE(g.flag("stagesave1"));
    EXPECT_EQ(g.view(), "Panel0");
    for (const char* o : {"/HUD", "/Inventory", "/HUD/musicContoroller",
                          "/HUD/musicContoroller/tyutoriarumenuingbutton", "#BGMObject"})
        EXPECT_TRUE(g.shown(o)) << o;
    for (const char* o : {"/Story/tyutoriaruPanel", "/Story/tyutoriaruStart", "/Story/Fadeinout"})
        EXPECT_FALSE(g.shown(o)) << o;
    EXPECT_FALSE(g.ok("shown #tyutoriaruOpeningbutton")["shown"]);
}

bool logged(const json& events, const std::string& text) {
    for (auto& e : events)
        if (e.value("type", "") == "log" && e.value("text", "") == text) return true;
    return false;
}
} // namespace

TEST(StoryContent, FirstEntryOffersTheOpeningOverTheStreet) {
    StoryGame g;
    g.ok("scene SampleScene");
    EXPECT_EQ(g.view(), "Panel6");
    EXPECT_TRUE(g.ok("shown /Story/tyutoriaruPanel")["visible"]);
    EXPECT_TRUE(g.ok("shown #STARTimage1")["visible"]);
    for (const char* o : {"/HUD", "/Inventory", "/HUD/musicContoroller", "#BGMObject"})
        EXPECT_FALSE(g.shown(o)) << o;
    // The panel takes every tap meant for the room behind it.
    json r = g.ok("tap #FirstEntryTitle");
    EXPECT_FALSE(r["ran"]);
}

TEST(StoryContent, ReEntryGoesStraightToPlay) {
    StoryGame g;
    startPlay(g);
    expectPlay(g);
}

TEST(StoryContent, WatchingTheOpeningToTheEndStartsPlay) {
    StoryGame g;
    g.ok("scene SampleScene");
    tapOk(g, "/Story/tyutoriaruPanel/FirstEntryOpening");
    waitFor(g, 17 + kFrame);
    EXPECT_TRUE(g.shown("/Story/START"));
    for (const char* box : {"START", "START2", "START3", "START4", "START5"}) {
        readThrough(g, box);
        waitFor(g, 8 + kFrame); // the longest wait between two boxes
    }
    expectPlay(g);
}

TEST(StoryContent, SkippingFromTheFirstEntryPanelStartsPlay) {
    StoryGame g;
    g.ok("scene SampleScene");
    tapOk(g, "/Story/tyutoriaruPanel/FirstEntrySkip");
    waitFor(g, 5 + kFrame);
    expectPlay(g);
}

TEST(StoryContent, SkippingInsideTheOpeningStartsPlay) {
    StoryGame g;
    g.ok("scene SampleScene");
    tapOk(g, "/Story/tyutoriaruPanel/FirstEntryOpening");
    waitFor(g, 17 + kFrame);
    tapOk(g, "/Story/START/STARTSkip");
    // This skip sets the flag at the tap but brings the controls back only 6 s later, as
    // Exitstart2 does, so the two are checked apart.
    EXPECT_TRUE(g.flag("stagesave1"));
    waitFor(g, 6 + kFrame);
    expectPlay(g);
}

TEST(StoryContent, TheTutorialLeadsIntoPlayOrIntoTheOpening) {
    for (bool play : {true, false}) {
        StoryGame g;
        g.ok("scene SampleScene");
        tapOk(g, "/Story/tyutoriaruPanel/FirstEntryTutorial");
        waitFor(g, 3 + kFrame);
        EXPECT_TRUE(g.ok("shown /Story/tyutoriaruStart")["visible"]);
        EXPECT_FALSE(g.shown("#closebutton")); // before play the tutorial ends on its last page
        for (int k = 0; k < 6; ++k) tapOk(g, "#migi");
        EXPECT_TRUE(g.shown("#nana"));
        EXPECT_TRUE(g.ok("shown #tyutoriaruOpeningbutton")["visible"]);
        EXPECT_FALSE(g.flag("stagesave1"));
        if (play) {
            tapOk(g, "#TutorialPlay");
            waitFor(g, 5 + kFrame);
            expectPlay(g);
            EXPECT_TRUE(g.shown("#iti")); // reset for the next time it is opened
        } else {
            // 「オープニングを見る」 starts the opening, as the first-entry panel's button does.
            tapOk(g, "#TutorialOpening");
            EXPECT_FALSE(g.shown("/Story/tyutoriaruStart"));
            EXPECT_TRUE(g.shown("#iti")); // reset for the next time it is opened
            waitFor(g, 1 + kFrame);
            EXPECT_FALSE(g.shown("/Story/tyutoriaruPanel")) << "not back to the choice";
            EXPECT_EQ(g.view(), "Panel6");
            // Together with the second waited above this makes 17 s from the tap, the time at
            // which StartOppening shows START.
            waitFor(g, 16);
            EXPECT_TRUE(g.shown("/Story/START"));
            EXPECT_FALSE(g.flag("stagesave1"));
        }
    }
}

TEST(StoryContent, TheTutorialOfThePlayTimeKeepsItsPage) {
    StoryGame g;
    startPlay(g);
    tapOk(g, "#tyutoriarumenuingbutton");
    EXPECT_TRUE(g.ok("shown /Story/tyutoriaruStart")["visible"]);
    EXPECT_TRUE(g.shown("#closebutton"));
    EXPECT_FALSE(g.ok("shown #tyutoriaruOpeningbutton")["shown"]);
    tapOk(g, "#migi");
    tapOk(g, "#migi");
    tapOk(g, "#closebutton");
    EXPECT_FALSE(g.shown("/Story/tyutoriaruStart"));
    tapOk(g, "#tyutoriarumenuingbutton");
    // Two taps led to the third page, and closing keeps it. The tutorial is not reset here, unlike
    // when it is left through its last page before play.
    EXPECT_TRUE(g.shown("#san"));
    EXPECT_FALSE(g.shown("#iti"));
}

TEST(StoryContent, TheEscapeReadToItsEndLoadsTheEndingScene) {
    StoryGame g;
    startPlay(g);
    // Clears the events of the start, so that the banner message found later must come from the
    // escape.
    g.take();
    g.ok("call EpisodeManager goaltouch");
    waitFor(g, 10 + kFrame);
    EXPECT_EQ(g.view(), "next7goal");
    // Seconds from leaving each box to the opening of the next, for GOAL1 to GOAL8: Goal1 takes 4,
    // Goal2 11 and Goal8 12, while the others swap at once. They must follow the times in the
    // EpisodeManager timelines.
    const double waits[] = {4, 11, 0, 0, 0, 0, 0, 12};
    for (int k = 1; k <= 8; ++k) {
        readThrough(g, "GOAL" + std::to_string(k));
        waitFor(g, waits[k - 1] + kFrame);
        EXPECT_FALSE(g.shown("/HUD")) << k;
        EXPECT_FALSE(g.shown("/Inventory")) << k;
    }
    readThrough(g, "GOAL9");
    // Taken right after the last tap: the banner goes at once, while the scene itself is replaced
    // only 14 s later.
    json before = g.take();
    EXPECT_TRUE(logged(before, "banner destroyed"));
    EXPECT_EQ(g.engine().scene()->name(), "SampleScene");
    waitFor(g, 14 + 3 * kFrame);
    EXPECT_EQ(g.engine().scene()->name(), "End");
}

TEST(StoryContent, TheEscapeCanEndEarlyOrBeSkipped) {
    struct Case {
        const char* how;
        double untilEnd;
    };
    for (Case c : {Case{"home", 10}, Case{"skip", 15}}) {
        StoryGame g;
        startPlay(g);
        g.ok("call EpisodeManager goaltouch");
        waitFor(g, 10 + kFrame);
        if (std::string(c.how) == "home") {
            // All six are called at the same moment, without reading the boxes. Goal6 shows GOAL7
            // at once; the 6 s that follow let Goal1 finish, whose cover Fadeinout3 goes at 6.
            for (const char* k : {"1", "2", "3", "4", "5", "6"})
                g.ok(std::string("call EpisodeManager Goal") + k);
            waitFor(g, 6);
            readThrough(g, "GOAL7", "#GOAL7Home");
        } else {
            tapOk(g, "/Story/GOAL1/GOAL1Skip");
        }
        EXPECT_TRUE(logged(g.take(), "banner destroyed")) << c.how;
        // Checks both sides of the load: not yet there a tenth of a second early, and done three
        // frames after the time, which leaves room for loading in the background.
        waitFor(g, c.untilEnd - 0.1);
        EXPECT_EQ(g.engine().scene()->name(), "SampleScene") << c.how;
        waitFor(g, 0.1 + 3 * kFrame);
        EXPECT_EQ(g.engine().scene()->name(), "End") << c.how;
    }
}

TEST(StoryContent, EveryBoxStartsEmptyWithSentencesThatFitIt) {
    StoryGame g;
    g.ok("scene SampleScene");
    int boxes = 0;
    for (const char* cls : {"TAlkMANAGER", "TALKMANAGER0", "TALKMANAGER2"}) {
        for (Behaviour* b : g.engine().scene()->liveOf(cls)) {
            ++boxes;
            const FieldInfo* f = b->classInfo().findField("sentences");
            json sentences = f->get(*b);
            ASSERT_FALSE(sentences.empty()) << b->object().path();
            auto label = b->classInfo().findField("novelText")->objects(*b);
            ASSERT_EQ(label.size(), 1u);
            EXPECT_EQ(label[0]->text->text, "") << b->object().path();
            int i = b->classInfo().findField("i")->get(*b);
            EXPECT_EQ(i, 0) << b->object().path();
            for (auto& s : sentences) {
                std::string text = s;
                int lines = 1;
                std::size_t from = 0;
                // Cuts the text at each line break and measures every line but the last, which is
                // checked after the loop. For two lines of two letters the first piece is 2 long,
                // from moves to 3 and lines becomes 2. Length is counted in UTF-16 units, so a
                // character outside the basic plane counts as two.
                for (std::size_t at; (at = text.find('\n', from)) != std::string::npos;
                     from = at + 1, ++lines)
                    EXPECT_LE(game::utf16Length(text.substr(from, at - from)), 20u) << text;
                EXPECT_LE(game::utf16Length(text.substr(from)), 20u) << text;
                EXPECT_LE(lines, 4) << text;
            }
        }
    }
    // Five boxes of the opening, nine of the escape and five more. Without the count the test
    // would pass if no box were found at all.
    EXPECT_EQ(boxes, 5 + 9 + 5);
}

TEST(StoryContent, AfterGameScreenFadesInThenOpensItsPanels) {
    StoryGame g;
    g.ok("scene End");
    struct Row {
        double t;
        bool fade, congu, hakusyu;
    };
    // The frame before 1.5 s must still show the fade, which pins the change to a single frame.
    // These are absolute scene times, so the rows have to stay in ascending order.
    for (Row r : {Row{kFrame, true, false, false}, Row{1.5 - kFrame, true, false, false},
                  Row{1.5, false, true, true}}) {
        g.runUntil(r.t);
        EXPECT_EQ(g.shown("#Fadein"), r.fade) << r.t;
        EXPECT_EQ(g.shown("#congu"), r.congu) << r.t;
        EXPECT_EQ(g.shown("#hakusyu"), r.hakusyu) << r.t;
    }
    bool applause = false;
    for (auto& e : g.take("music")) applause |= e["source"] == "applause" && e["op"] == "play";
    EXPECT_TRUE(applause);

    EXPECT_FALSE(g.shown("#object1"));
    tapOk(g, "#congu");
    EXPECT_TRUE(g.shown("#object1"));
    // #congu and #PimzelButton open the same #object1; only the second also shows #pimzelkun, and
    // its close button has to hide both.
    EXPECT_FALSE(g.shown("#pimzelkun"));
    tapOk(g, "#CloseButton");
    EXPECT_FALSE(g.shown("#object1"));
    tapOk(g, "#PimzelButton");
    EXPECT_TRUE(g.shown("#object1"));
    EXPECT_TRUE(g.shown("#pimzelkun"));
    tapOk(g, "#PimzelClose");
    EXPECT_FALSE(g.shown("#object1"));
    EXPECT_FALSE(g.shown("#pimzelkun"));
}

TEST(StoryContent, AfterGameLinksOpenTheirSettingsAndTheWayBackLeadsToTheTitle) {
    StoryGame g;
    g.ok("scene End");
    g.runUntil(1.6);
    struct Link {
        const char* open; // the panel to open first
        const char* button;
        const char* setting;
    };
    const Link links[] = {{"#congu", "#ReviewButton", "link.appPage"},
                          {"#congu", "#LineButton", "link.line"},
                          {"#PimzelButton", "#InstagramButton", "link.instagram"},
                          {"#PimzelButton", "#TwitterButton", "link.twitter"}};
    for (const Link& l : links) {
        tapOk(g, l.open);
        // Empties the events so that only the url opened by the button is counted below.
        g.take();
        tapOk(g, l.button);
        json urls = g.take("url");
        ASSERT_EQ(urls.size(), 1u) << l.button;
        // Compared with the setting rather than a written address, so changing a link needs no
        // change here.
        EXPECT_EQ(urls[0]["url"], g.engine().settings().get(l.setting)) << l.button;
        g.ok("call sinpleobject Close");
    }
    // The ways back to the title and their notices come after 6.5 s of the screen.
    for (const char* o : {"#BackToTitle", "#EndNotice", "#TitleButton", "#EndNotice2"})
        EXPECT_FALSE(g.shown(o)) << o;
    g.runUntil(6.6);
    for (const char* o : {"#BackToTitle", "#EndNotice", "#TitleButton", "#EndNotice2"})
        EXPECT_TRUE(g.shown(o)) << o;
    tapOk(g, "#BackToTitle");
    EXPECT_EQ(g.engine().scene()->name(), "Title");
}

TEST(StoryContent, TapnextThenCloseAlsoHidesTheMascotPanel) {
    StoryGame g;
    g.ok("scene End");
    g.ok("setshown #pimzelkun true");
    g.ok("call sinpleobject tapnext");
    g.ok("call sinpleobject Close");
    EXPECT_FALSE(g.shown("#object1"));
    EXPECT_FALSE(g.shown("#pimzelkun"));
}

TEST(StoryContent, TheExitDoorStartsTheEscapeOnceItsLockIsGone) {
    StoryGame g;
    startPlay(g);
    g.ok("goto Panel31");
    json locked = g.ok("tap #ExitDoor");
    EXPECT_FALSE(locked["ran"]) << "the lock lies over the door: " << locked.dump();
    EXPECT_TRUE(g.shown("/HUD"));
    // Hides the lock by hand in place of opening it; the tap on the door is then enough to start
    // the escape, whose view changes at 6 s.
    g.ok("setshown #ExitDoorLock false");
    tapOk(g, "#ExitDoor");
    EXPECT_FALSE(g.shown("/HUD"));
    EXPECT_FALSE(g.shown("/Inventory"));
    EXPECT_TRUE(g.shown("/Story/Buttongard"));
    waitFor(g, 6 + kFrame);
    EXPECT_EQ(g.view(), "next7goal");
}

TEST(StoryContent, TheMenuOpensTheTutorialWithItsCloseButton) {
    StoryGame g;
    startPlay(g);
    g.ok("call MenuManager tyuto");
    tapOk(g, "#tyutoOpenButton");
    EXPECT_TRUE(g.ok("shown /Story/tyutoriaruStart")["visible"]);
    EXPECT_TRUE(g.shown("#closebutton"));
    EXPECT_TRUE(g.shown("#iti"));
    tapOk(g, "#closebutton");
    EXPECT_FALSE(g.shown("/Story/tyutoriaruStart"));
}

namespace {
// True when some target on the screen runs that operation ("Class.Operation").
bool reachable(StoryGame& g, const std::string& op) {
    // A target without an operation has no string in op, hence the type test before the
    // comparison.
    json all = g.ok("targets");
    for (auto& t : all["targets"])
        if (t["op"].is_string() && t["op"] == op) return true;
    return false;
}
} // namespace

TEST(StoryContent, TheMenuButtonGoesWithThePlayControlsDuringTheStory) {
    // Each story sequence hides the menu button with the arrows and the bar, so nothing it
    // opens can lie under a dialogue box.
    struct Case {
        const char* name;
        bool played; // play had started before the sequence
        const char* op;
        double wait;
        const char* box; // the box on screen by then, "" for the first-entry panel
    };
    // The waits are the times at which the boxes open: START 17 s after StartOppening, GOAL1 10 s
    // after goaltouch. An empty op leaves the scene as it was entered.
    const Case cases[] = {{"first entry", false, "", 0, ""},
                          {"opening", false, "StartOppening", 17 + kFrame, "START"},
                          {"escape", true, "goaltouch", 10 + kFrame, "GOAL1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryGame g;
        if (c.played) {
            startPlay(g);
        } else {
            g.ok("scene SampleScene");
        }
        if (*c.op) g.ok(std::string("call EpisodeManager ") + c.op);
        waitFor(g, c.wait);
        if (*c.box) {
            EXPECT_TRUE(g.shown(std::string("/Story/") + c.box));
        }
        // Asks two things: whether the button can be seen, and whether any target on the screen
        // would still open the menu.
        EXPECT_FALSE(g.ok("shown #MenuButton")["visible"]);
        EXPECT_FALSE(reachable(g, "MenuManager.MENU"));
    }
}

TEST(StoryContent, TheMenuButtonComesBackWithPlayAndItsMenuLiesOnTop) {
    StoryGame g;
    g.ok("scene SampleScene");
    tapOk(g, "/Story/tyutoriaruPanel/FirstEntrySkip");
    waitFor(g, 5 + kFrame);
    EXPECT_TRUE(g.ok("shown #MenuButton")["visible"]);
    tapOk(g, "#MenuButton");
    EXPECT_TRUE(g.ok("shown #MENUPANEL")["visible"]);
    EXPECT_FALSE(reachable(g, "MenuManager.MENU")) << "the open menu covers its own button";
    json r = g.ok("tap #MenuCloseButton");
    // hit names the object that received the tap, which proves that nothing else lies over the
    // menu's close button.
    EXPECT_EQ(r["hit"], "MenuCloseButton") << r.dump();
    EXPECT_FALSE(g.shown("#MENUPANEL"));
}

TEST(StoryContent, TheReviewButtonAsksForTheStoresPromptThenOpensTheStorePage) {
    StoryGame g;
    g.ok("scene End");
    g.runUntil(1.6);
    tapOk(g, "#congu");
    g.take();
    tapOk(g, "#ReviewButton");
    json ev = g.take();
    // Logs and addresses go into one list in the order they came, so the comparison covers the
    // sequence as well as the contents: the store prompt is asked for first, which here only logs
    // that it is not supported, and the page opens after it. Clearing the events before the tap
    // keeps those of opening the panel out.
    std::vector<std::string> order;
    for (auto& e : ev) {
        if (e.value("type", "") == "log") order.push_back(e["text"]);
        if (e.value("type", "") == "url") order.push_back(e["url"]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Request Store Review is not supported",
                                               g.engine().settings().get("link.appPage")}));
}
