// The navigation buttons of the rooms and the message strip, through taps on the real scene.
#include "engine/core/json.h"
#include "game/navigation/Panel.h"
#include "game/navigation/aPanelChanger_commands.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace bm;
using namespace bm::game;

namespace {
// Reads one file of the sample scene and returns its list of objects. If the text does not parse,
// it records a test failure with the parser's message and returns an empty array, so the caller's
// loop has nothing to visit.
json contentFile(const std::string& name) {
    std::ifstream in(test::contentDir() + "/scenes/sample/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = parseJson(ss.str(), name);
    EXPECT_TRUE(j) << (j ? "" : j.error().message);
    if (!j) return json::array();
    // A file is a list of objects, or an object with one ("objects").
    return j->is_object() ? j->value("objects", json::array()) : *j;
}

// Walks an object and its children to any depth and collects the operations of the buttons aimed
// at #RoomCanvas, passing over other targets. It only adds to out, so one set can gather several
// files.
void boundOps(const json& node, std::set<std::string>& out) {
    if (node.contains("button"))
        for (auto& b : node["button"])
            if (b.value("target", "") == "#RoomCanvas") out.insert(b["op"].get<std::string>());
    if (node.contains("children"))
        for (auto& c : node["children"]) boundOps(c, out);
}
} // namespace

// Reads the back map the other way round: for each view with a back target it goes to that target
// and presses every command leading to the view. At least one of those taps must run, and each
// that runs must open the right view.
TEST(NavigationButtons, EveryCloseUpOpensByATapInTheViewItsBackArrowReturnsTo) {
    test::TestGame g;
    startPlay(g);
    for (int i = 0; i < kPanelCount; ++i) {
        Panel p = static_cast<Panel>(i);
        auto back = backTarget(p);
        if (!back) continue;
        std::string name = panelEnum().nameOf(i);
        std::string from = panelEnum().nameOf(static_cast<int>(back->to));
        bool opened = false;
        for (auto& c : navigationCommands()) {
            if (c.target != p) continue;
            g.ok("goto " + from);
            // Uses cmd instead of ok, because a command without a button to press is a normal
            // reply here and the loop just tries the next one.
            json r = g.cmd("press aPanelChanger " + c.name);
            // Views off screen stay visible, so a press may find the button of another view
            // and tap empty screen; only a tap that ran counts.
            if (!r["ok"].get<bool>() || !r["ran"].get<bool>()) continue;
            EXPECT_EQ(g.view(), name) << c.name;
            opened = true;
        }
        EXPECT_TRUE(opened) << "no tap in " << from << " opens " << name;
    }
}

TEST(NavigationButtons, OnlyTheStoryStepAndTheTwoShortcutsHaveNoButton) {
    std::set<std::string> bound;
    for (const char* file : {"navigation.json", "hud.json"})
        for (auto& node : contentFile(file)) boundOps(node, bound);
    std::set<std::string> unbound;
    for (auto& c : navigationCommands())
        if (!bound.count(c.name)) unbound.insert(c.name);
    EXPECT_EQ(unbound, (std::set<std::string>{"furststage", "Next0", "nextotamesi"}));
    // The other direction: an operation bound to the canvas must be a known command or start with
    // On, as the arrow steps do. rfind with position 0 can match only at the start of the name.
    for (auto& op : bound) EXPECT_TRUE(findNavigationCommand(op) || op.rfind("On", 0) == 0) << op;
}

TEST(NavigationButtons, RouteFromTheSecondRoomIntoTheKitchenAndBack) {
    struct Step {
        const char* press; // an operation of aPanelChanger bound to a visible button
        const char* view;  // the view afterwards
    };
    // Each step needs the view that the one before it left. In the last ring the right arrow
    // counts down, from last0 to last3 and then last2, where Start1 leads back to Panel1. The
    // final step still expects Panel26, because nextstage changes the view only after about two
    // seconds.
    const Step route[] = {
        {"Start22", "Panel2"},      {"OnLeftButton", "Panel1"},  {"panel1move1", "Panel11"},
        {"last0move0", "last0"},    {"OnRightButton3", "last3"}, {"OnRightButton3", "last2"},
        {"Start1", "Panel1"},       {"OnRightButton", "Panel2"}, {"panel2move5", "Panel25"},
        {"panel2move6", "Panel26"}, {"nextstage", "Panel26"},
    };
    test::TestGame g;
    startPlay(g);
    g.ok("goto next0");
    // These two objects cover the passages that the route takes from Panel11 and Panel26; while
    // they are shown, the presses of last0move0 and nextstage do not run.
    g.ok("setshown IM_menu.Close false");
    g.ok("setshown #NextRoomDoorLock false");
    for (auto& s : route) {
        json r = g.ok(std::string("press aPanelChanger ") + s.press);
        EXPECT_TRUE(r["ran"].get<bool>()) << s.press;
        EXPECT_EQ(g.view(), s.view) << s.press;
    }
    g.ok("advance 2.1");
    EXPECT_EQ(g.view(), "next0");
}

TEST(NavigationButtons, LockedPassagesOpenOnlyOnceTheirCoverIsGone) {
    struct Row {
        const char* view;
        const char* target; // the class whose operation the passage runs
        const char* command;
        const char* cover; // what lies over the passage until it opens
        const char* after; // the view once it ran
    };
    // Only last0move0 changes the view at once. For the other two, view and after are equal, so
    // the evidence that they ran is the ran field.
    const Row rows[] = {
        {"Panel11", "aPanelChanger", "last0move0", "IM_menu.Close", "last0"},
        {"Panel26", "aPanelChanger", "nextstage", "#NextRoomDoorLock", "Panel26"},
        {"Panel31", "EpisodeManager", "goaltouch", "#ExitDoorLock", "Panel31"},
    };
    for (auto& r : rows) {
        test::TestGame g;
        startPlay(g);
        g.ok(std::string("goto ") + r.view);
        std::string press = std::string("press ") + r.target + " " + r.command;
        json locked = g.ok(press);
        EXPECT_FALSE(locked["ran"].get<bool>()) << r.command;
        // A press reports the object its tap landed on. Tapping the cover itself yields the name
        // to expect, so the table needs only the selector.
        EXPECT_EQ(locked["hit"], g.ok(std::string("tap ") + r.cover)["hit"]) << r.command;
        EXPECT_EQ(g.view(), r.view);
        g.ok(std::string("setshown ") + r.cover + " false");
        EXPECT_TRUE(g.ok(press)["ran"].get<bool>()) << r.command;
        EXPECT_EQ(g.view(), r.after);
    }
}

// The line a remark button of the navigation content hands to the strip.
std::string remarkOf(const std::string& button) {
    // Takes the expected text from the content, so a new wording needs no change here. Failures
    // return a note in brackets, which then shows up in the caller's comparison.
    std::ifstream in(std::string(BM_CONTENT_DIR) + "/scenes/sample/navigation.json");
    std::stringstream text;
    text << in.rdbuf();
    auto nodes = parseJson(text.str(), "navigation.json");
    if (!nodes) return "(navigation.json unreadable)";
    // Looks only at the direct children of the listed objects and takes the argument of the first
    // button entry; a button nested deeper would count as not found.
    for (const json& view : nodes->value("objects", json::array()))
        for (const json& c : view.value("children", json::array()))
            if (c.value("name", "") == button) return c["button"][0]["arg"].get<std::string>();
    return "(no button " + button + ")";
}

TEST(MessageStrip, ARemarkShowsTheStripWhichKeepsTapsOffTheRoomUntilClosed) {
    test::TestGame g;
    startPlay(g);
    EXPECT_FALSE(shown(g, "#messagePanel")) << "hidden at load";
    g.ok("goto Panel03");
    EXPECT_TRUE(g.ok("press GameinMessage ShowPanel")["ran"].get<bool>());
    EXPECT_TRUE(shown(g, "#messagePanel"));
    EXPECT_EQ(g.ok("text #messageText1")["text"].get<std::string>(), remarkOf("look_Panel03"));
    EXPECT_FALSE(shown(g, "#Arrows"));
    EXPECT_FALSE(shown(g, "#Slotpanel"));
    // The room's own tap areas are under the strip's layer.
    json r = g.ok("tap #look_Panel03");
    EXPECT_FALSE(r["ran"].get<bool>());
    EXPECT_EQ(r["hit"], "messagePanel");
    // A second remark replaces the text instead of queueing it.
    g.ok("call GameinMessage ShowPanel 二つ目");
    EXPECT_EQ(g.ok("text #messageText1")["text"], "二つ目");
    EXPECT_TRUE(g.ok("tap #messageClose")["ran"].get<bool>());
    EXPECT_FALSE(shown(g, "#messagePanel"));
    EXPECT_TRUE(shown(g, "#Arrows"));
    EXPECT_TRUE(shown(g, "#Slotpanel"));
    // The back arrow takes taps again once the strip is closed, and Panel03 returns to Panel01.
    EXPECT_TRUE(g.ok("press aPanelChanger OnBackButton")["ran"].get<bool>());
    EXPECT_EQ(g.view(), "Panel01");
}

TEST(MessageStrip, TappingTheStripItselfClosesItAndGivesBackWhatASequenceHid) {
    test::TestGame g;
    startPlay(g);
    // A board's sequence has hidden the arrows and the bar.
    g.ok("setshown #Arrows false");
    g.ok("setshown #Slotpanel false");
    g.ok("call GameinMessage ShowPanel 急須が熱い。");
    EXPECT_FALSE(shown(g, "#Arrows"));
    EXPECT_FALSE(shown(g, "#Slotpanel"));
    EXPECT_TRUE(g.ok("tap #messageStrip")["ran"].get<bool>());
    EXPECT_FALSE(shown(g, "#messagePanel"));
    // Both were hidden before the strip opened, so closing it shows them outright and does not
    // return to the state it found.
    EXPECT_TRUE(shown(g, "#Arrows"));
    EXPECT_TRUE(shown(g, "#Slotpanel"));
}

TEST(NavigationButtons, EachDoorLockIsTheSecondCoverOfWhatOpensTheDoor) {
    struct Row {
        const char* opener;
        const char* view;
        const char* lock;
    };
    const Row rows[] = {
        {"senkyakubanrai_set", "Panel26", "NextRoomDoorLock"},
        {"saigonokagi_set", "Panel31", "ExitDoorLock"},
    };
    test::TestGame g;
    startPlay(g);
    // Counts the rows that were really checked, so that a scene with neither opener is reported as
    // skipped and not as passed.
    int checked = 0;
    for (auto& r : rows) {
        // A board or spot not yet in the rooms has nothing to check.
        if (!g.cmd(std::string("shown ") + r.opener)["ok"].get<bool>()) continue;
        ++checked;
        g.ok(std::string("goto ") + r.view);
        // The tap at the opener's Close2 must land on the very object that lies over the door, so
        // hiding that one cover opens the passage.
        EXPECT_EQ(g.ok(std::string("tap ") + r.opener + ".Close2")["hit"], r.lock) << r.opener;
    }
    if (checked == 0) GTEST_SKIP() << "none of the door openers is in the scene yet";
}
