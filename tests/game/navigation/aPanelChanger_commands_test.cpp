/*
 * Runs the named commands of aPanelChanger and checks what they leave behind: the view and its
 * position, the arrows, the gimmick flags and the store writes. The nextstage command has tests of
 * its own, because its effects are spread over several seconds and the game's clock must be
 * advanced between checks. Most tests use the real scene; the one on the bar's part in the passage
 * builds a small scene in memory and puts items straight into the ItemBox. Events are emptied as
 * they are read, so the order of the reads matters.
 */
#include "game/inventory/ItemBox.h"
#include "game/navigation/aPanelChanger_commands.h"
#include "game/progress/Flag.h"
#include "game/progress/ItemType.h"
#include "tests/support/MapContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace bm;
using namespace bm::game;

namespace {
// Gimmick flags set in the record in memory.
std::set<int> setFlags(test::TestGame& g) {
    std::set<int> out;
    json gim = g.ok("flags")["gimmick"];
    // The index in this array equals the number of the Flag, which lets callers compare the set
    // with static_cast<int>(Flag::...).
    for (std::size_t i = 0; i < gim.size(); ++i)
        if (gim[i].get<bool>()) out.insert(static_cast<int>(i));
    return out;
}

// Takes all waiting sound events and counts those with this number. The others are dropped with
// them, so a second call for another number at the same moment finds nothing.
int effects(test::TestGame& g, int n) {
    int count = 0;
    for (auto& e : g.take("se"))
        if (e["n"] == n) ++count;
    return count;
}

} // namespace

TEST(NavigationCommands, EveryCommandOnceAndEachAnOperation) {
    const auto& all = navigationCommands();
    EXPECT_EQ(all.size(), 187u);
    std::set<std::string> names;
    for (auto& c : all) EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice";
    // A view name the enumeration lacks would fall back to the first view, Panel6.
    for (auto& c : all) {
        // Start6 is the one command meant to lead there, so any other name with this target points
        // to a view that was not found.
        if (c.target == Panel::Panel6) {
            EXPECT_EQ(c.name, "Start6");
        }
    }
    // Edges of every run and the odd ones out.
    for (const char* n :
         {"panel0move0",  "panel0move20",       "panel1move1",   "panel1move18",  "panel2move9",
          "panel2move92", "panel3move99",       "panel3move991", "panel3move998", "next0move17",
          "next1move95",  "next1move9version2", "next2move96",   "next3move90",   "last0move9",
          "last1move5",   "last3move2",         "Start22",       "panel5Demo",    "nextotamesi"})
        EXPECT_TRUE(names.count(n)) << n;
    // Names in the gaps and just past the ends of the runs: panel0move20 exists but panel0move21
    // does not, and panel3move991 to panel3move998 have neither a 990 before them nor a 999 after.
    for (const char* n : {"panel0move21", "panel3move990", "panel3move999", "next3move99",
                          "last1move", "next6", "panel2move10"})
        EXPECT_FALSE(names.count(n)) << n << " is no command";

    // The commands run one after another in the same game, so this shows only that each name is
    // accepted. Where they lead is the subject of the next test.
    test::TestGame g;
    startPlay(g);
    for (auto& c : all)
        EXPECT_TRUE(g.cmd("call aPanelChanger " + c.name)["ok"].get<bool>()) << c.name;
}

TEST(NavigationCommands, TargetsFlagsAndArrows) {
    // The wall field decides all three arrows: true expects right and left shown and back hidden,
    // false the reverse.
    struct Row {
        const char* command;
        const char* view;
        double x, y;
        bool wall;
        int flag; // the gimmick flag the command sets, or -1
    };
    const int none = -1;
    // The positions form a grid with columns 1000 apart and rows 1500 apart. The digits of a
    // command need not match those of its view: panel2move92 leads to Panel212, in row 12 of the
    // column at -2000, so y is 12 * 1500 = 18000.
    const Row rows[] = {
        {"panel0move0", "Panel0", 0, 0, true, none},
        {"panel0move12", "Panel012", 0, 18000, false, none},
        {"panel0move20", "Panel020", 0, 30000, false, none},
        {"panel1move18", "Panel118", -1000, 27000, false, none},
        {"panel2move9", "Panel29", -2000, 13500, false, none},
        {"panel2move90", "Panel210", -2000, 15000, false, none},
        {"panel2move92", "Panel212", -2000, 18000, false, none},
        {"panel3move90", "Panel390", -3000, 15000, false, none},
        {"panel3move994", "Panel3994", -3000, 34500, false, none},
        {"next0move17", "next017", 1000, 25500, false, none},
        {"next1move9", "next19", 2000, 13500, false, none},
        {"next1move9version2", "next19", 2000, 13500, false, none},
        {"next1move95", "next195", 2000, 22500, false, none},
        {"next2move0", "next2", 3000, 0, true, none},
        {"next2move96", "next296", 3000, 24000, false, none},
        {"next3move4", "next34", 4000, 6000, false, none},
        {"next3move98", "next398", 4000, 27000, false, none},
        {"last0move9", "last09", 9000, 13500, false, none},
        {"last1move5", "last15", 10000, 7500, false, none},
        {"last3move2", "last32", 12000, 3000, false, none},
        {"furststage", "Panel0", 0, 0, true, none},
        {"Start1", "Panel1", -1000, 0, true, none},
        {"Start2", "Panel2", -2000, 0, true, none},
        {"Start22", "Panel2", -2000, 0, true, none},
        {"Start3", "Panel3", -3000, 0, true, none},
        {"panel3", "Panel3", -3000, 0, true, none},
        {"Start6", "Panel6", -6000, 0, true, none},
        {"Start7", "Panel7", -6000, 1500, true, none},
        {"Start71", "Panel71", -6000, 3000, true, none},
        {"Start72", "next72goal", 8000, 1500, true, none},
        {"next72goalmove", "next72goal", 8000, 1500, true, none},
        {"next7goalmove", "next7goal", 8000, 0, true, none},
        {"next73goalmove", "next73goal", 8000, 3000, true, none},
        {"next0", "next0", 1000, 0, true, none},
        {"next1", "next1", 2000, 0, true, none},
        {"next3", "next3", 4000, 0, true, none},
        {"last0move", "last0", 9000, 0, true, none},
        {"last2move", "last2", 11000, 0, true, none},
        {"last3move", "last3", 12000, 0, true, none},
        {"panel5Demo", "PanelDEMO", -5000, 4500, false, none},
        {"Next0", "next0", 1000, 0, true, static_cast<int>(Flag::stagesave2)},
        {"nextotamesi", "next1", 2000, 0, true, static_cast<int>(Flag::stagesave2)},
        {"panel38save", "Panel38", -3000, 12000, false, static_cast<int>(Flag::stagesave3)},
        {"last0move0", "last0", 9000, 0, true, static_cast<int>(Flag::stagesave4)},
        {"next3move3", "next33", 4000, 4500, false, static_cast<int>(Flag::reigai_tumikitap)},
    };
    test::TestGame g;
    startPlay(g);
    for (auto& r : rows) {
        // No row leads to Panel22, so a command that did nothing fails the view check. It is also
        // a close-up, so the arrows have to change for every wall row.
        g.ok("goto Panel22");
        std::set<int> before = setFlags(g);
        g.ok(std::string("call aPanelChanger ") + r.command);
        json v = g.ok("view");
        EXPECT_EQ(v["panel"], r.view) << r.command;
        EXPECT_EQ(v["x"].get<double>(), r.x) << r.command;
        EXPECT_EQ(v["y"].get<double>(), r.y) << r.command;
        EXPECT_EQ(shown(g, "#RightArrow"), r.wall) << r.command;
        EXPECT_EQ(shown(g, "#LeftArrow"), r.wall) << r.command;
        EXPECT_EQ(shown(g, "#BackArrow"), !r.wall) << r.command;
        // Flags stay set from row to row, hence the comparison with the set taken just before the
        // command. Next0 and nextotamesi both name stagesave2: for the second one the insert adds
        // nothing and the set must stay the same. A row without a flag also fails if its command
        // sets one.
        std::set<int> expected = before;
        if (r.flag != none) expected.insert(r.flag);
        EXPECT_EQ(setFlags(g), expected) << r.command;
    }
}

TEST(NavigationCommands, AFlagCommandWritesTheRecordEveryTime) {
    test::TestGame g;
    startPlay(g);
    // Empties the store events of the start, so the first count below belongs to next3move3 alone.
    g.take("store");
    g.ok("call aPanelChanger next3move3");
    EXPECT_EQ(storeWrites(g), 1);
    // The flag is already set by now, so the flags could not tell whether the command ran its save
    // again; the write count does.
    g.ok("call aPanelChanger next3move3");
    EXPECT_EQ(storeWrites(g), 1) << "the second run writes the record again";
    g.ok("call aPanelChanger panel0move3");
    EXPECT_EQ(storeWrites(g), 0) << "a plain command writes nothing";
}

TEST(NavigationCommands, Next2move93ShowsTheOrbAnimationAndBackHidesIt) {
    test::TestGame g;
    startPlay(g);
    // Checked before the command as well, since an object that was visible from the start would
    // pass the later check.
    EXPECT_FALSE(shown(g, "aPanelChanger.tamaanim"));
    g.ok("call aPanelChanger next2move93");
    EXPECT_EQ(g.ok("view")["panel"], "next293");
    EXPECT_TRUE(shown(g, "aPanelChanger.tamaanim"));
    g.ok("press aPanelChanger OnBackButton");
    EXPECT_EQ(g.ok("view")["panel"], "next292");
    EXPECT_FALSE(shown(g, "aPanelChanger.tamaanim"));
}

TEST(NextStage, TimelineOfThePassage) {
    test::TestGame g;
    startPlay(g);
    g.ok("goto Panel26");
    g.take("se");
    g.ok("call aPanelChanger nextstage");
    EXPECT_TRUE(setFlags(g).count(static_cast<int>(Flag::stagesave2))) << "stage mark set at once";
    EXPECT_EQ(effects(g, 3), 0) << "an empty bar: no sound at the first step";
    struct Row {
        double t; // seconds since the command
        const char* panel;
        bool cover;
        int se17; // plays of sound effect 17 since the previous row
    };
    // The rows close in on two moments from both sides. The view changes and sound 17 plays
    // between 1.95 and 2.05 s, and the cover goes between 4.95 and 5.05 s, so next0 stands under
    // the cover for about three seconds.
    const Row rows[] = {
        {0.0, "Panel26", true, 0}, {1.95, "Panel26", true, 0}, {2.05, "next0", true, 1},
        {4.95, "next0", true, 0},  {5.05, "next0", false, 0},  {8.0, "next0", false, 0},
    };
    double now = 0;
    for (auto& r : rows) {
        // The rows count from the command, but advance takes a step: from 1.95 to 2.05 it gets
        // 0.1. The first row equals now and sends no step, so it checks the state right after the
        // command.
        if (r.t > now) g.ok("advance " + std::to_string(r.t - now));
        now = r.t;
        EXPECT_EQ(g.ok("view")["panel"], r.panel) << "t=" << r.t;
        EXPECT_EQ(shown(g, "aPanelChanger.Fadeout5"), r.cover) << "t=" << r.t;
        // Each row empties the sound events, so 1 at 2.05 followed by 0 at 4.95 means that the
        // sound played once and was not repeated.
        EXPECT_EQ(effects(g, 17), r.se17) << "t=" << r.t;
    }
    // The arrows of next0 came with the view, under the cover.
    EXPECT_TRUE(shown(g, "#RightArrow"));
    EXPECT_TRUE(shown(g, "#LeftArrow"));
    EXPECT_FALSE(shown(g, "#BackArrow"));
}

TEST(NextStage, TheCoverTakesTapsWhileItStands) {
    test::TestGame g;
    startPlay(g);
    g.ok("goto Panel26");
    g.ok("call aPanelChanger nextstage");
    // Three seconds fall between the change of view at about 2 s and the end of the cover at about
    // 5 s: next0 and its arrows are already up, yet the tap lands on the cover.
    g.ok("advance 3");
    json r = g.ok("tap #RightArrow");
    EXPECT_FALSE(r["ran"].get<bool>());
    EXPECT_EQ(r["hit"], "Fadeout5");
    EXPECT_EQ(g.ok("view")["panel"], "next0");
    // 3 + 2.5 = 5.5 s, past the end of the cover, so the same tap now reaches the arrow and steps
    // from next0 to next1.
    g.ok("advance 2.5");
    EXPECT_TRUE(g.ok("tap #RightArrow")["ran"].get<bool>());
    EXPECT_EQ(g.ok("view")["panel"], "next1");
}

namespace {
// A small scene: the store, a bar of eight slots, the room canvas with its arrows and cover.
test::MapContent passageScene() {
    test::MapContent c;
    c.files["manifest.json"] =
        R"({"scenes": {"SampleScene": "scene.json"}, "assets": {}, "settings": "settings.json"})";
    c.files["settings.json"] = "{}";
    // Two JSON fragments built in step: slots holds the references "#S0" to "#S7" for the ItemBox,
    // slotObjects the objects they name. The comma goes before every element but the first,
    // because JSON allows none after the last.
    std::string slots, slotObjects;
    for (int i = 0; i < 8; ++i) {
        std::string n = "S" + std::to_string(i);
        slots += std::string(i ? "," : "") + "\"#" + n + "\"";
        slotObjects += std::string(i ? "," : "") + R"({"name": ")" + n + R"(", "rect": [0, 0, 10, 10],
            "image": {"picture": "empty"}, "roles": {"Slot": {"image": ".", "haikei": "empty"}}})";
    }
    // Fadeout5 starts hidden, so finding it shown after the command means that the passage raised
    // it. The names given to aPanelChanger, such as #R and #B, must match the objects listed below
    // it.
    c.files["scene.json"] = R"({"objects": [
        {"name": "savemanage", "roles": {"savemanage": {}}},
        {"name": "Bar", "roles": {"ItemBox": {"slots": [)" +
                            slots + R"(]}}, "children": [)" + slotObjects + R"(]},
        {"name": "RoomCanvas", "roles": {"aPanelChanger": {"rightArrow": "#R", "leftArrow": "#L",
            "backArrow": "#B", "Fadeout5": "#Fadeout5"}}},
        {"name": "R", "rect": [400, 0, 10, 10]}, {"name": "L", "rect": [-400, 0, 10, 10]},
        {"name": "B", "rect": [0, -400, 10, 10]},
        {"name": "Fadeout5", "shown": false, "rect": [0, 0, 1000, 1500]}
    ]})";
    return c;
}

// Reads the ItemBox directly instead of asking the driver: one entry for each slot in order, "-"
// for an empty one. IsEmpty has to be asked first, because the result of GetItem is dereferenced.
std::vector<std::string> barItems(test::TestGame& g) {
    std::vector<std::string> out;
    for (Slot* s : g.engine().instance<ItemBox>()->slots)
        out.push_back(s->IsEmpty() ? "-"
                                   : itemTypeEnum().nameOf(static_cast<int>(s->GetItem()->type)));
    return out;
}
} // namespace

TEST(NextStage, FirstPassageEmptiesSlotsOneToFiveALaterOneKeepsTheBar) {
    test::MapContent content = passageScene();
    test::TestGame g(content);
    g.ok("scene SampleScene");
    auto* bar = g.engine().instance<ItemBox>();
    // Stops the test here if the scene has no ItemBox, since bar is dereferenced below.
    ASSERT_TRUE(bar);
    // Seven items for eight slots: five fill the slots that the passage clears and two lie beyond
    // them, so both sides of the limit are checked.
    const ItemType kinds[] = {ItemType::kyuusu,  ItemType::dai,  ItemType::huda,
                              ItemType::kankiri, ItemType::tama, ItemType::syuuzi,
                              ItemType::konegi};
    for (ItemType k : kinds) bar->SetItem(Item(k, itemTypeEnum().nameOf(static_cast<int>(k)), ""));
    const std::vector<std::string> full = {"kyuusu", "dai",    "huda",   "kankiri",
                                           "tama",   "syuuzi", "konegi", "-"};
    ASSERT_EQ(barItems(g), full);

    g.ok("call aPanelChanger nextstage");
    EXPECT_EQ(barItems(g),
              (std::vector<std::string>{"-", "-", "-", "-", "-", "syuuzi", "konegi", "-"}));
    // dai has just left slot 2 without being used, so its entry in useItem must still be false.
    json f = g.ok("flags");
    EXPECT_FALSE(f["useItem"][static_cast<int>(ItemType::dai)].get<bool>()) << "no used flags";
    // 5.1 s is past the end of the cover, so the first passage has finished before the second one
    // starts.
    g.ok("advance 5.1");
    EXPECT_EQ(g.ok("view")["panel"], "next0");

    // Back in the first room with items in hand: the next passage leaves them where they are.
    for (ItemType k : {ItemType::dai, ItemType::huda})
        bar->SetItem(Item(k, itemTypeEnum().nameOf(static_cast<int>(k)), ""));
    g.ok("goto Panel26");
    g.ok("call aPanelChanger nextstage");
    // SetItem took the first empty slots, so dai and huda lie in slots 1 and 2, which the first
    // passage cleared. Finding them there shows that the second one left that range alone.
    EXPECT_EQ(barItems(g),
              (std::vector<std::string>{"dai", "huda", "-", "-", "-", "syuuzi", "konegi", "-"}));
    EXPECT_TRUE(g.ok("shown #Fadeout5")["shown"].get<bool>());
    // Enough for the change of view at about 2 s; the cover is still up then.
    g.ok("advance 2.1");
    EXPECT_EQ(g.ok("view")["panel"], "next0");
}
