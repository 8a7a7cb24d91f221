/*
 * Drives the operations of an item's zoom view in a running game: one puts the view's text into
 * the message strip, two fuse a pair of items from the bar into one. The fusion tests share
 * fusionSetUp, which fixes the order of the bar and lets the caller choose the shown and the
 * selected slot. Results are read from the slots, the item flags and the recorded events, which
 * g.take() empties before the operation under test.
 */
#include "tests/game/inventory/inventory_helpers.h"

#include "tests/support/OverlayContent.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::inv;

namespace {
// A message strip of our own, so that the test does not depend on the strip's content.
const char* kStrip = R"([
  { "name": "GameinMessage",
    "roles": { "GameinMessage": { "messagePanel": "#messagePanel", "ItemSlotpanel": "#Slotpanel",
                                  "ArrowSlotpanel": "#HUD", "Text1": "#messageLine" } },
    "children": [ { "name": "messagePanel", "rect": [0, 0, 1000, 300], "image": { "color": "#000000" },
                    "children": [ { "name": "messageLine", "text": { "text": "" } } ] } ] }
])";
} // namespace

TEST(zoomText, TextButtonShowsTheViewsLineInTheStrip) {
    OverlayContent content;
    content.replaced["scenes/sample/messages.json"] = kStrip;
    TestGame g(content);
    startGame(g);
    pickUp(g, "kyuusu2");
    g.ok("tap #Slot1");
    g.ok("press ItemPAnel OnclickZoom");
    g.take();
    g.ok("press zoomText Onclick_text");
    EXPECT_EQ(g.ok("shown #messagePanel")["shown"], true);
    EXPECT_EQ(g.ok("text #messageLine")["text"], g.ok("get zoomText messageText")["value"]);
    // The check above ties the strip to the view's own field; this one fixes the wording, so a
    // change in both at once still shows.
    EXPECT_EQ(g.ok("text #messageLine")["text"], "お湯の入った急須だ。\nお茶を注げそうだ。");
    EXPECT_EQ(g.ok("shown #Slotpanel")["shown"], false);
    EXPECT_TRUE(g.take("se").empty());
}

namespace {
// Filling in slot 2, wrappers in slot 4, others around them; the filling's view is open.
void fusionSetUp(TestGame& g, const char* shownSlot, const char* selectedSlot) {
    startGame(g);
    // Pick-ups fill the bar from the first slot, so this order decides the slot numbers: gyouza_an
    // lands in Slot2 and gyouza_kawa in Slot4. The callers' slot names and the expected bar depend
    // on it.
    for (const char* k : {"kyuusu", "gyouza_an", "dora", "gyouza_kawa", "huda"}) pickUp(g, k);
    g.ok(std::string("tap ") + shownSlot);
    g.ok("press ItemPAnel OnclickZoom");
    // Tapped after the view has opened, so the selection can move to another slot while the first
    // item stays shown.
    g.ok(std::string("tap ") + selectedSlot);
    g.take();
}
} // namespace

TEST(zoomText, FusionLeavesOneDumplingInTheLowerFreedSlotAndOpensItsView) {
    struct Row {
        const char* shown;
        const char* selected;
        const char* op; // the button on the shown half's view
    };
    const Row rows[] = {
        {"#Slot2", "#Slot4", "Onclick_gyouza_kawa"}, // filling shown, wrappers selected
        {"#Slot4", "#Slot2", "Onclick_gyouza_an"},   // wrappers shown, filling selected
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.op);
        TestGame g;
        fusionSetUp(g, r.shown, r.selected);
        g.ok(std::string("press zoomText ") + r.op);
        EXPECT_EQ(bar(g),
                  (std::vector<std::string>{"kyuusu", "gyouza", "dora", "", "huda", "", "", ""}));
        json s = g.ok("slots");
        EXPECT_TRUE(s["selectSlot"].is_null());
        EXPECT_TRUE(s["showSlot"].is_null());
        EXPECT_EQ(g.ok("get ItemPAnel zoomitem")["value"],
                  "/Inventory/ZoomCanvas/zoompanel/zoomObjParent/zoom_gyouza");
        EXPECT_EQ(g.ok("shown #zoompanel")["shown"], true);
        json all = g.take();
        // These counts run over all events of the fusion, so a second sound of another number
        // would fail the first of them.
        EXPECT_EQ(count(all, "type", "se"), 1);
        EXPECT_EQ(count(all, "n", 18), 1);
        EXPECT_EQ(count(all, "op", "set"), 3);
        EXPECT_TRUE(flagUsed(g, "gyouza_an"));
        EXPECT_TRUE(flagUsed(g, "gyouza_kawa"));
        EXPECT_TRUE(flagGot(g, "gyouza"));
    }
}

TEST(zoomText, FusionButtonDoesNothingUnlessItsOwnKindIsSelected) {
    TestGame g;
    // Filling shown and also selected: the wrappers' button check fails.
    fusionSetUp(g, "#Slot2", "#Slot2");
    auto before = bar(g);
    g.ok("press zoomText Onclick_gyouza_kawa");
    EXPECT_EQ(bar(g), before);
    // fusionSetUp ended with take(), so nothing here means that the refused button raised no event
    // at all.
    EXPECT_TRUE(g.take().empty());
    EXPECT_FALSE(flagGot(g, "gyouza"));
}
