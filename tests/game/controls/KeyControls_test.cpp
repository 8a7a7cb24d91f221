// Each key does exactly what a tap on its control does: two games are brought to the same
// state, one gets the key and the other the tap, and what the player sees afterwards agrees.
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bm;

namespace {

// What the player sees: the view, the bar, which of a few panels are up, and the taps the
// screen offers.
json seen(test::TestGame& g) {
    json s = json::object();
    s["view"] = g.ok("view");
    s["slots"] = g.ok("slots");
    for (const char* o : {"#MENUPANEL", "#messagePanel", "/Story/START"})
        s[o] = g.ok(std::string("shown ") + o)["visible"];
    s["START"] = g.ok("text /Story/START/STARTText")["text"];
    json t = g.ok("targets")["targets"];
    json paths = json::array();
    for (auto& e : t) paths.push_back(e["path"]);
    s["targets"] = paths;
    return s;
}

struct Case {
    const char* name;
    std::vector<std::string> setup; // after the scene is in play
    std::vector<std::string> keys;  // each key gives the same result as the tap
    const char* tap;                // the control the keys stand for, "" for none on screen
};

} // namespace

TEST(KeyControls, EachKeyDoesWhatTheTapOnItsControlDoes) {
    const Case cases[] = {
        {"right arrow", {}, {"ArrowRight"}, "#RightArrow"},
        {"left arrow", {}, {"ArrowLeft"}, "#LeftArrow"},
        {"back from a close-up", {"goto Panel01"}, {"ArrowDown", "Backspace", "Escape"}, "#BackArrow"},
        {"a slot",
         {"call Pickupobj[type=kyuusu] OnclickObj", "call Pickupobj[type=dora] OnclickObj"},
         {"2"},
         "#Slot2"},
        {"the menu", {}, {"m", "M"}, "#MenuButton"},
        {"escape closes the menu first", {"press MenuManager MENU"}, {"Escape"}, "#MenuCloseButton"},
        {"escape closes the message strip",
         {"goto Panel0", "call GameinMessage ShowPanel ここは閉まっている"},
         {"Escape"},
         "#messageClose"},
        {"escape closes the zoom view",
         {"call Pickupobj[type=kyuusu] OnclickObj", "tap #Slot1", "tap #ZoomButton1"},
         {"Escape"},
         "/Inventory/ZoomCanvas/zoompanel/zoomObjParent/zoom_kyuusu/closebutton"},
        {"escape closes the tutorial", {"tap #tyutoriarumenuingbutton"}, {"Escape"}, "#closebutton"},
        {"the dialogue's next",
         {"call EpisodeManager StartOppening", "advance 20"},
         {"Enter", "Space"},
         "/Story/START/STARTNext"},
        {"the next episode",
         {"call EpisodeManager goaltouch", "advance 10.1", "advance 4",
          "tap /Story/GOAL1/GOAL1Next", "advance 6"},
         {"Enter"},
         "/Story/GOAL1/GOAL1Episode/GOAL1EpisodeGo"},
    };
    for (const Case& c : cases) {
        for (const std::string& key : c.keys) {
            SCOPED_TRACE(std::string(c.name) + ": " + key);
            test::TestGame byKey, byTap;
            for (test::TestGame* g : {&byKey, &byTap}) {
                startPlay(*g);
                for (auto& s : c.setup) g->ok(s);
            }
            json k = byKey.ok("key " + key);
            json t = byTap.ok(std::string("tap ") + c.tap);
            ASSERT_TRUE(t["ran"].get<bool>()) << "the control is on the screen: " << t.dump();
            EXPECT_TRUE(k["handled"].get<bool>()) << k.dump();
            EXPECT_EQ(k["ran"], t["ran"]);
            EXPECT_EQ(k["hit"], t["hit"]);
            byKey.ok("frames 2");
            byTap.ok("frames 2");
            EXPECT_EQ(seen(byKey), seen(byTap));
        }
    }
}

// With its control off the screen, or out of reach under a panel, a key does nothing at all.
TEST(KeyControls, AKeyWithoutItsControlOnTheScreenDoesNothing) {
    struct Off {
        const char* name;
        bool fresh;
        std::vector<std::string> setup;
        std::vector<std::string> keys;
    };
    const Off cases[] = {
        {"first entry", true, {}, {"ArrowRight", "ArrowLeft", "Escape", "m", "1", "Enter"}},
        {"menu open",
         false,
         {"press MenuManager MENU"},
         {"ArrowRight", "ArrowLeft", "ArrowDown", "1", "m"}},
        {"a wall view has no back arrow", false, {"goto Panel0"}, {"ArrowDown", "Backspace", "Escape"}},
        {"a sentence still typing",
         false,
         {"call EpisodeManager StartOppening", "advance 17.05"},
         {"Enter"}},
        {"an advertisement on screen",
         false,
         {"advance 2", "call reword ShowReawrd", "frames 1"},
         {"Escape", "ArrowRight", "m"}},
        {"an unknown key", false, {}, {"q", "F5", "9"}},
    };
    for (const Off& c : cases) {
        for (const std::string& key : c.keys) {
            SCOPED_TRACE(std::string(c.name) + ": " + key);
            test::TestGame g;
            if (c.fresh) g.ok("scene SampleScene");
            else
                startPlay(g);
            for (auto& s : c.setup) g.ok(s);
            g.ok("frames 1");
            json before = seen(g);
            json k = g.ok("key " + key);
            EXPECT_FALSE(k["handled"].get<bool>()) << k.dump();
            EXPECT_FALSE(k["ran"].get<bool>());
            g.ok("frames 1");
            EXPECT_EQ(seen(g), before);
        }
    }
}

// The pointer shows a hand exactly where a click runs something: over the topmost target at
// that point when it has an operation, in a grid over the screen, in play and with the menu up.
TEST(KeyControls, ThePointerIsAHandOverWhatAClickReaches) {
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu open" : "in play");
        test::TestGame g;
        startPlay(g);
        if (menu) g.ok("press MenuManager MENU");
        g.ok("frames 1");
        json t = g.ok("targets")["targets"];
        int hands = 0, plain = 0;
        for (int y = 25; y < 1500; y += 50) {
            for (int x = 25; x < 1000; x += 50) {
                bool expected = false;
                for (auto& e : t) {
                    double ex = e["x"], ey = e["y"], ew = e["w"], eh = e["h"];
                    if (x < ex || x > ex + ew || y < ey || y > ey + eh) continue;
                    expected = e["op"].is_string();
                    break;
                }
                bool hand = g.ok("pointer " + std::to_string(x) + " " + std::to_string(y))["hand"];
                EXPECT_EQ(hand, expected) << x << "," << y;
                (hand ? hands : plain)++;
            }
        }
        EXPECT_GT(hands, 0);
        EXPECT_GT(plain, 0);
    }
}
