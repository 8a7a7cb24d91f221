/*
 * Drives the in-game menu through a whole test game and checks which panels, switch faces, arrows
 * and bar are shown after the taps. The tests load the main scene in play, except one that uses a
 * small scene of its own. Where the open panels matter, panelStates is compared with the full map
 * that closedWith builds, so a panel left open by mistake fails too. The music, effects, title and
 * link tests also read the events the game emits, and empty them with take beforehand so that only
 * the step under test is counted.
 */
#include "game/hints/MenuManager.h"

#include "tests/game/hints/HintPathReading.h"
#include "tests/support/MapContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <map>

using namespace bm;

namespace {


// panelStates and closedWith both run over this list, so their maps have the same keys and can be
// compared with ==. A panel added to the menu has to be added here to be watched.
const char* kPanels[] = {"MENUPANEL",   "HINTPANEL",     "HINTPANEL2",
                         "VolumePANEL", "kakuninUPANEL", "tyutoButton"};

// The shown flags of the menu's panels, the arrows and the bar.
std::map<std::string, bool> panelStates(test::TestGame& g) {
    std::map<std::string, bool> s;
    for (const char* p : kPanels) s[p] = shown(g, std::string("MenuManager.") + p);
    s["ARROW"] = shown(g, "MenuManager.ARROW");
    s["SLOTPANEL"] = shown(g, "MenuManager.SLOTPANEL");
    return s;
}

// Changes are applied last and overwrite the defaults. For example closedWith({{"MENUPANEL",
// true}}, false) gives true for MENUPANEL and false for the five other panels, ARROW and
// SLOTPANEL. A misspelt name would add a ninth key and make the comparison fail.
std::map<std::string, bool> closedWith(std::map<std::string, bool> changes, bool roomUsable) {
    std::map<std::string, bool> s;
    for (const char* p : kPanels) s[p] = false;
    s["ARROW"] = s["SLOTPANEL"] = roomUsable;
    for (auto& [k, v] : changes) s[k] = v;
    return s;
}

} // namespace

TEST(MenuManager, EveryPanelStartsClosedAndBothSwitchesOn) {
    test::TestGame g;
    test::loadInPlay(g);
    EXPECT_EQ(panelStates(g), closedWith({}, true));
    // Each switch has two faces, of which one is shown: the first pair belongs to the music, the
    // pair ending in 2 to the effects.
    EXPECT_TRUE(shown(g, "MenuManager.VolumeButtonOn"));
    EXPECT_FALSE(shown(g, "MenuManager.VolumeButtonOff"));
    EXPECT_TRUE(shown(g, "MenuManager.VolumeButtonOn2"));
    EXPECT_FALSE(shown(g, "MenuManager.VolumeButtonOff2"));
}

// Each row taps the menu's buttons in turn (an operation's first button, or an object by its
// path) and checks which panels are open after the last.
TEST(MenuManager, ButtonsOpenAndCloseThePanels) {
    // HINTPANEL and HINTPANEL2 stack on the open menu, while musicOpen and tyuto replace it. The
    // close button of HINTPANEL2 and the back button of HINTPANEL go down one level;
    // HintCloseButton and CLOSEALLMENU close everything, and only then do the arrows and the bar
    // return.
    struct Case {
        std::vector<std::string> presses;
        std::map<std::string, bool> expected;
    } cases[] = {
        {{"MENU"}, closedWith({{"MENUPANEL", true}}, false)},
        {{"MENU", "Hint"}, closedWith({{"MENUPANEL", true}, {"HINTPANEL", true}}, false)},
        {{"MENU", "Hint", "HintOpen"},
         closedWith({{"MENUPANEL", true}, {"HINTPANEL", true}, {"HINTPANEL2", true}}, false)},
        {{"MENU", "musicOpen"}, closedWith({{"VolumePANEL", true}}, false)},
        {{"MENU", "tyuto"}, closedWith({{"tyutoButton", true}}, false)},
        {{"MENU", "Hint", "HintOpen", "/Hints/HINTPANEL2/HINTPANEL2Box/HintAboutCloseButton"},
         closedWith({{"MENUPANEL", true}, {"HINTPANEL", true}}, false)},
        {{"MENU", "Hint", "/Hints/HINTPANEL/HINTPANELBox/HintBackButton"},
         closedWith({{"MENUPANEL", true}}, false)},
        {{"MENU", "Hint", "/Hints/HINTPANEL/HINTPANELBox/HintCloseButton"}, closedWith({}, true)},
        {{"MENU", "musicOpen", "CLOSEALLMENU"}, closedWith({}, true)},
        {{"MENU", "CLOSEALLMENU"}, closedWith({}, true)},
    };
    for (auto& c : cases) {
        test::TestGame g;
        test::loadInPlay(g);
        std::string trail;
        for (auto& p : c.presses) {
            trail += p + " ";
            auto r = g.ok(p[0] == '/' ? "tap " + p : "press MenuManager " + p);
            // Checked after each press, because a button that did not run would leave the later
            // ones acting on the wrong panel.
            EXPECT_EQ(r["ran"], true) << trail;
        }
        EXPECT_EQ(panelStates(g), c.expected) << trail;
    }
}

TEST(MenuManager, ConfirmationPanelIsClosedByCloseAll) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("press MenuManager MENU");
    g.ok("tap /Hints/MENUPANEL/MENUPANELBox/MenuTitleButton");
    EXPECT_TRUE(shown(g, "MenuManager.kakuninUPANEL"));
    // Called directly rather than pressed, so the result does not depend on which button can be
    // reached while the confirmation is open.
    g.ok("call MenuManager CLOSEALLMENU");
    EXPECT_EQ(panelStates(g), closedWith({}, true));
}

// The menu's tutorial entry opens the tutorial at its first page and gives the room back.
TEST(MenuManager, TutorialEntryOpensTheTutorial) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("press MenuManager MENU");
    g.ok("press MenuManager tyuto");
    EXPECT_TRUE(shown(g, "MenuManager.tyutoButton"));
    // The menu entry only opens the panel tyutoButton; the button inside it starts the tutorial
    // and closes that panel.
    EXPECT_EQ(g.ok("tap /Hints/tyutoButton/tyutoOpenButton")["ran"], true);
    EXPECT_FALSE(shown(g, "MenuManager.tyutoButton"));
    EXPECT_TRUE(g.ok("shown tyutoriaru.Panelon")["visible"].get<bool>());
    EXPECT_TRUE(g.ok("shown tyutoriaru.iti")["visible"].get<bool>());
    EXPECT_EQ(panelStates(g), closedWith({}, true));
}

// Goes for the title twice: No returns to the menu, which stayed open, and Yes leaves the scene
// only after an advertisement has been closed.
TEST(MenuManager, SupportAndBackToTheTitle) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("press MenuManager MENU");
    EXPECT_EQ(g.ok("tap /Hints/MENUPANEL/MENUPANELBox/MenuSupportButton")["ran"], true);
    EXPECT_TRUE(g.ok("shown /Ads/SupportPanel")["visible"].get<bool>());
    // Put away by hand, so that it cannot cover the menu for the taps below.
    g.ok("setshown /Ads/SupportPanel false");

    g.ok("tap /Hints/MENUPANEL/MENUPANELBox/MenuTitleButton");
    g.ok("tap /Hints/kakuninUPANEL/kakuninUPANELBox/kakuninUNo");
    EXPECT_FALSE(shown(g, "MenuManager.kakuninUPANEL"));
    EXPECT_TRUE(shown(g, "MenuManager.MENUPANEL"));

    g.ok("advance 3"); // the interstitial in front of the way back has loaded
    g.ok("tap /Hints/MENUPANEL/MENUPANELBox/MenuTitleButton");
    g.take();
    EXPECT_EQ(g.ok("tap /Hints/kakuninUPANEL/kakuninUPANELBox/kakuninUYes")["ran"], true);
    EXPECT_EQ(g.ok("ads state")["showing"]["placement"], "inter3");
    EXPECT_EQ(g.take("scene").size(), 0u) << "the title waits for the interstitial";
    // Closing the advertisement is what changes the scene: no scene event came before it, and
    // exactly one follows.
    g.ok("ads close");
    auto scenes = g.take("scene");
    ASSERT_EQ(scenes.size(), 1u) << scenes.dump();
    EXPECT_EQ(scenes[0]["name"], "Title");
}

// The arrows and the bar are already hidden when the menu opens. Closing must show them
// regardless; putting back the state found at opening would leave the player without them.
TEST(MenuManager, CloseAllGivesBackArrowsAndBarHiddenByASequence) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("setshown MenuManager.ARROW false");
    g.ok("setshown MenuManager.SLOTPANEL false");
    g.ok("press MenuManager MENU");
    g.ok("press MenuManager CLOSEALLMENU");
    EXPECT_TRUE(shown(g, "MenuManager.ARROW"));
    EXPECT_TRUE(shown(g, "MenuManager.SLOTPANEL"));
}

// The music switch turns the playing music off and on, and the music marker of the sound
// board follows it; music asked for while it is off does not start.
TEST(MenuManager, MusicSwitchStopsMusicAndTheMarkerFollows) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("call AUDIO bgmplay1");
    g.ok("press MenuManager MENU");
    g.ok("press MenuManager musicOpen");
    g.take();
    EXPECT_EQ(g.ok("press MenuManager musicoff")["ran"], true);
    EXPECT_FALSE(shown(g, "MenuManager.BGMmaster"));
    EXPECT_FALSE(shown(g, "AUDIO.musichanteion"));
    EXPECT_FALSE(shown(g, "MenuManager.VolumeButtonOn"));
    EXPECT_TRUE(shown(g, "MenuManager.VolumeButtonOff"));
    auto music = g.take("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["source"], "bgm1");
    EXPECT_EQ(music[0]["op"], "stop");

    g.ok("call AUDIO bgmplay2");
    EXPECT_FALSE(shown(g, "AUDIO.BGMObject2"))
        << "the board starts no music while the switch is off";

    EXPECT_EQ(g.ok("press MenuManager musicON")["ran"], true);
    EXPECT_TRUE(shown(g, "MenuManager.BGMmaster"));
    EXPECT_TRUE(shown(g, "AUDIO.musichanteion"));
    EXPECT_TRUE(shown(g, "MenuManager.VolumeButtonOn"));
    EXPECT_FALSE(shown(g, "MenuManager.VolumeButtonOff"));
    music = g.take("music");
    // A single event, for bgm1, shows that the bgmplay2 asked for in between was dropped and not
    // kept for later.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["source"], "bgm1");
    EXPECT_EQ(music[0]["op"], "play");
}

TEST(MenuManager, MusicOffIsNotKeptAcrossALoad) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("press MenuManager MENU");
    g.ok("press MenuManager musicOpen");
    g.ok("press MenuManager musicoff");
    g.ok("press MenuManager musicoff2");
    // The same game loads the scene again over the same store, and both switches still come back
    // on.
    g.ok("scene SampleScene");
    EXPECT_TRUE(shown(g, "MenuManager.VolumeButtonOn"));
    EXPECT_FALSE(shown(g, "MenuManager.VolumeButtonOff"));
    EXPECT_TRUE(shown(g, "MenuManager.VolumeButtonOn2"));
    EXPECT_TRUE(shown(g, "MenuManager.BGMmaster"));
    EXPECT_TRUE(shown(g, "AUDIO.musichanteion"));
    EXPECT_TRUE(shown(g, "AUDIO.sehanteion"));
}

TEST(MenuManager, EffectsSwitchSilencesTheSoundBoard) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("press MenuManager MENU");
    g.ok("press MenuManager musicOpen");
    EXPECT_EQ(g.ok("press MenuManager musicoff2")["ran"], true);
    EXPECT_FALSE(shown(g, "MenuManager.VolumeButtonOn2"));
    EXPECT_TRUE(shown(g, "MenuManager.VolumeButtonOff2"));
    EXPECT_FALSE(shown(g, "AUDIO.sehanteion"));
    g.take();
    // The same call is made with the switch off and later with it on, so the missing sound can
    // only be due to the switch.
    g.ok("call AUDIO buttonclick3");
    EXPECT_EQ(g.take("se").size(), 0u);

    EXPECT_EQ(g.ok("press MenuManager musicON2")["ran"], true);
    EXPECT_TRUE(shown(g, "MenuManager.VolumeButtonOn2"));
    EXPECT_FALSE(shown(g, "MenuManager.VolumeButtonOff2"));
    EXPECT_TRUE(shown(g, "AUDIO.sehanteion"));
    g.ok("call AUDIO buttonclick3");
    auto se = g.take("se");
    ASSERT_EQ(se.size(), 1u);
    EXPECT_EQ(se[0]["n"], 3);
}

TEST(MenuManager, LinksOpenTheConfiguredPages) {
    test::TestGame g;
    test::loadInPlay(g);
    g.ok("press MenuManager MENU");
    g.take();
    g.ok("press MenuManager lineOpen");
    g.ok("press MenuManager anotherGame");
    auto urls = g.take("url");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0]["url"], g.engine().settings().get("link.line"));
    EXPECT_EQ(urls[1]["url"], g.engine().settings().get("link.otherGames"));
    EXPECT_FALSE(g.engine().settings().get("link.line").empty());
}

TEST(MenuManager, AnUnsetLinkOpensNothing) {
    // Very small content with a MenuManager: one scene, one object, and settings that hold only
    // link.otherGames. It has no buttons, so the operations are called instead of pressed.
    test::MapContent files;
    files.files["manifest.json"] = R"({"scenes": {"S": "s.json"}, "settings": "settings.json"})";
    files.files["settings.json"] = R"({"link.otherGames": "https://example.invalid/games"})";
    files.files["s.json"] = R"({"objects": [{"name": "M", "roles": {"MenuManager": {}}}]})";
    test::TestGame g(files);
    g.ok("scene S");
    g.take();
    g.ok("call MenuManager lineOpen");
    // Taken without a type, so the log line must be the only event of all, which also shows that
    // no page was opened.
    auto ev = g.take();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["type"], "log");
    EXPECT_EQ(ev[0]["text"], "no link configured for link.line");
    g.ok("call MenuManager anotherGame");
    auto urls = g.take("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "https://example.invalid/games");
}
