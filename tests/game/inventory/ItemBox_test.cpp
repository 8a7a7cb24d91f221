/*
 * Checks the eight-slot item bar: selecting by tap, using up the selected item, removing a clue by
 * its picture and clearing slots in steps. Items are put in with pickUp, which fills the lowest
 * free slot, so the order of the calls decides which slot holds what. After an action the tests
 * compare the bar's contents, the marks and the selectSlot reference, which can disagree with one
 * another. Events are emptied with take() before the action, so sounds and log lines counted
 * afterwards come from it.
 */
#include "tests/game/inventory/inventory_helpers.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::inv;

namespace {
// Asks whether the selected item is of kind k. It follows the selection and not the marks, so it
// can answer false while a slot is still marked.
bool check(TestGame& g, const std::string& k) {
    return g.ok("call ItemBox CheckSelectItem " + k)["result"].get<bool>();
}
} // namespace

TEST(ItemBox, TappingAnOccupiedSlotMarksItAndPlaysSoundThree) {
    TestGame g;
    startGame(g);
    pickUp(g, "kyuusu");
    pickUp(g, "dora");
    g.take();
    g.ok("tap #Slot2");
    EXPECT_EQ(marks(g), (std::vector<bool>{false, true, false, false, false, false, false, false}));
    EXPECT_EQ(g.ok("shown #buttonpanel2")["shown"], true);
    // The slot names count from 1 and selectSlot from 0, so #Slot2 is 1 here.
    EXPECT_EQ(g.ok("slots")["selectSlot"], 1);
    EXPECT_TRUE(check(g, "dora"));
    EXPECT_FALSE(check(g, "kyuusu"));
    json se = g.take("se");
    ASSERT_EQ(se.size(), 1u);
    EXPECT_EQ(se[0]["n"], 3);
}

TEST(ItemBox, TappingAnEmptySlotClearsEveryMarkSilently) {
    TestGame g;
    startGame(g);
    pickUp(g, "kyuusu");
    g.ok("tap #Slot1");
    g.take();
    g.ok("tap #Slot5");
    EXPECT_EQ(marks(g), std::vector<bool>(8, false));
    EXPECT_EQ(g.ok("shown #buttonpanel1")["shown"], false);
    // The tap still moves the selection to the empty slot, index 4 for #Slot5, though no mark or
    // button panel is shown.
    EXPECT_EQ(g.ok("slots")["selectSlot"], 4);
    EXPECT_FALSE(check(g, "kyuusu"));
    EXPECT_TRUE(g.take("se").empty());
    // Nothing selected that holds an item: using does nothing.
    g.ok("call ItemBox UseSelectItem");
    EXPECT_EQ(bar(g)[0], "kyuusu");
}

// Items placed by taking them in this order fill slots 1, 2, ...
struct Removal {
    const char* op;
    const char* kind;
    int slot; // 1-based slot the item lies in
    bool removed;
    const char* log; // expected log line, or ""
};

// A used-up clue leaves whichever of the eight slots holds it.
TEST(ItemBox, PictureMatchedRemovalsSearchAllEightSlotsByPicture) {
    // Seven fillers are enough to push the clue as far as slot 8.
    const std::vector<std::string> fillers = {"kyuusu",  "dora", "huda",  "dai",
                                              "kankiri", "tama", "konegi"};
    // UseSelectokami logs a line for slots 1 and 2 only; from slots 3 and 7 the same removal is
    // silent.
    const Removal rows[] = {
        {"UseSelectokami", "kami_hinto", 1, true, "OK1"},
        {"UseSelectokami", "kami_hinto", 2, true, "OK2"},
        {"UseSelectokami", "kami_hinto", 3, true, ""},
        {"UseSelectokami", "kami_hinto", 7, true, ""},
        {"UseSelectosumaho2", "sumaho2", 6, true, ""},
        {"UseSelectosumaho2", "sumaho2", 8, true, ""},
        {"UseSelectmakimono", "makimono", 4, true, ""},
        {"UseSelectokakugen", "syuuzi", 5, true, ""},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(std::string(r.op) + " slot " + std::to_string(r.slot));
        TestGame g;
        startGame(g);
        // Slot n needs n - 1 fillers first: for slot 6, kyuusu to kankiri take slots 1 to 5 and
        // sumaho2 lands in the sixth.
        for (int i = 1; i < r.slot; ++i) pickUp(g, fillers[static_cast<std::size_t>(i - 1)]);
        pickUp(g, r.kind);
        auto before = bar(g);
        g.take();
        g.ok(std::string("call ItemBox ") + r.op);
        auto after = bar(g);
        EXPECT_EQ(after[static_cast<std::size_t>(r.slot - 1)], r.removed ? "" : r.kind);
        // The other seven slots must be untouched: a removal leaves a gap and does not move later
        // items down.
        for (int i = 0; i < 8; ++i) {
            if (i == r.slot - 1) continue;
            EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
        }
        EXPECT_TRUE(flagUsed(g, r.kind));
        json logs = g.take("log");
        if (*r.log) {
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_EQ(logs[0]["text"], r.log);
        } else {
            EXPECT_TRUE(logs.empty()) << logs.dump();
        }
        EXPECT_EQ(marks(g), std::vector<bool>(8, false));
        EXPECT_TRUE(g.ok("slots")["selectSlot"].is_null());
    }
}

TEST(ItemBox, ARemovalClearsTheSelectionButLeavesTheOtherMarkShown) {
    TestGame g;
    startGame(g);
    pickUp(g, "makimono");
    pickUp(g, "dora");
    g.ok("tap #Slot2");
    g.take();
    // The clue lies in slot 1 while slot 2 is selected, so it is found without being selected, yet
    // the selection is dropped as well.
    g.ok("call ItemBox UseSelectmakimono");
    EXPECT_EQ(bar(g)[0], "");
    EXPECT_EQ(marks(g), (std::vector<bool>{false, true, false, false, false, false, false, false}));
    EXPECT_TRUE(g.ok("slots")["selectSlot"].is_null());
    EXPECT_FALSE(check(g, "dora")); // the player must tap it again
    EXPECT_TRUE(g.take("se").empty());
}

TEST(ItemBox, SlotClearingStepsEmptySlotsOneToFiveWithSoundThreePerItem) {
    TestGame g;
    startGame(g);
    for (const char* k : {"kyuusu", "dora", "huda", "dai", "kankiri", "tama", "konegi"})
        pickUp(g, k);
    // Leave items in slots 2, 4, 6 and 7 only.
    for (const char* s : {"#Slot1", "#Slot3", "#Slot5"}) {
        // UseSelectItem empties the selected slot, so each one is tapped first; kyuusu, huda and
        // kankiri go.
        g.ok(std::string("tap ") + s);
        g.ok("call ItemBox UseSelectItem");
    }
    EXPECT_EQ(bar(g), (std::vector<std::string>{"", "dora", "", "dai", "", "tama", "konegi", ""}));
    g.take();
    // Five calls empty two slots, dora's and dai's. Steps that meet an empty slot make no sound,
    // and tama and konegi in slots 6 and 7 lie out of reach.
    for (int n = 3; n <= 7; ++n) g.ok("call ItemBox UseSelectItem" + std::to_string(n));
    EXPECT_EQ(bar(g), (std::vector<std::string>{"", "", "", "", "", "tama", "konegi", ""}));
    json all = g.take();
    EXPECT_EQ(count(all, "type", "se"), 2);
    EXPECT_EQ(count(all, "n", 3), 2);
    EXPECT_EQ(count(all, "type", "store"), 0) << "no flag is set";
    EXPECT_EQ(marks(g), std::vector<bool>(8, false));
    EXPECT_TRUE(g.ok("slots")["selectSlot"].is_null());
}

TEST(ItemBox, SlotsCommandAnswersTheEightSlotsAndBothReferences) {
    TestGame g;
    startGame(g);
    pickUp(g, "kyuusu");
    g.ok("tap #Slot1");
    // Zooming is what sets showSlot; without it the reference would be null.
    g.ok("press ItemPAnel OnclickZoom");
    json r = g.ok("slots");
    EXPECT_EQ(r.size(), 4u); // ok, slots, selectSlot, showSlot
    ASSERT_EQ(r["slots"].size(), 8u);
    EXPECT_EQ(r["slots"][0], json::parse(R"({"item":"kyuusu","selected":true})"));
    EXPECT_EQ(r["slots"][1], json::parse(R"({"item":null,"selected":false})"));
    EXPECT_EQ(r["selectSlot"], 0);
    EXPECT_EQ(r["showSlot"], 0);
    TestGame title;
    title.ok("scene Title");
    // Sent with cmd because a refusal is the expected answer: the title scene has no slots to
    // report.
    EXPECT_EQ(title.cmd("slots")["ok"], false);
}
