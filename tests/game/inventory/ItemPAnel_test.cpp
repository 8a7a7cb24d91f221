/*
 * Checks the zoom panel that shows the selected item close up. OnclickZoom builds a view named
 * zoom_ plus the item's kind under zoomObjParent, shows the panel and switches ZoomCanvas to
 * Overlay; closing hides the panel and returns the canvas to Camera, but leaves the view in place
 * until the next zoom replaces it. The tests therefore read the panel, the canvas mode and the
 * list of views separately. One test goes round the item bar and hands spawned items straight to
 * ShowItem.
 */
#include "tests/game/inventory/inventory_helpers.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemPAnel.h"
#include "game/progress/ItemCreate.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::inv;

namespace {
CanvasMode zoomCanvasMode(TestGame& g) {
    return g.engine().scene()->findByName("ZoomCanvas").at(0)->canvas->mode;
}
// The names of the views under the zoom parent: none before the first zoom, then one, as a new
// view takes the place of the last.
std::vector<std::string> zoomViews(TestGame& g) {
    std::vector<std::string> out;
    for (auto& c : g.engine().scene()->findByName("zoomObjParent").at(0)->children())
        out.push_back(c->name());
    return out;
}
bool panelShown(TestGame& g) { return g.ok("shown #zoompanel")["shown"].get<bool>(); }
} // namespace

TEST(ItemPAnel, ZoomOpensTheSelectedItemsViewAndCloseKeepsItUntilReplaced) {
    TestGame g;
    startGame(g);
    EXPECT_FALSE(panelShown(g));
    pickUp(g, "kyuusu");
    pickUp(g, "dora");
    g.ok("tap #Slot1");
    g.take();

    g.ok("press ItemPAnel OnclickZoom");
    EXPECT_TRUE(panelShown(g));
    EXPECT_EQ(zoomCanvasMode(g), CanvasMode::Overlay);
    EXPECT_EQ(zoomViews(g), std::vector<std::string>{"zoom_kyuusu"});
    EXPECT_EQ(g.ok("slots")["showSlot"], 0);

    // Another slot selected while open: the selection changes, the view does not.
    g.ok("tap #Slot2");
    EXPECT_EQ(g.ok("slots")["selectSlot"], 1);
    EXPECT_EQ(zoomViews(g), std::vector<std::string>{"zoom_kyuusu"});
    EXPECT_EQ(g.ok("slots")["showSlot"], 0);

    g.take();
    g.ok("press ZoomTapnomal close");
    json se = g.take("se");
    ASSERT_EQ(se.size(), 1u);
    EXPECT_EQ(se[0]["n"], 7);
    EXPECT_FALSE(panelShown(g));
    EXPECT_EQ(zoomCanvasMode(g), CanvasMode::Camera);
    EXPECT_EQ(zoomViews(g), std::vector<std::string>{"zoom_kyuusu"})
        << "the view stays in the closed panel";

    // The next zoom replaces it.
    g.ok("press ItemPAnel OnclickZoom");
    EXPECT_EQ(zoomViews(g), std::vector<std::string>{"zoom_dora"});
    EXPECT_EQ(g.ok("slots")["showSlot"], 1);
}

TEST(ItemPAnel, ZoomWithAnEmptySlotSelectedDoesNothing) {
    TestGame g;
    startGame(g);
    pickUp(g, "kyuusu");
    g.ok("tap #Slot3");
    g.take();
    g.ok("call ItemPAnel OnclickZoom");
    EXPECT_FALSE(panelShown(g));
    EXPECT_EQ(zoomCanvasMode(g), CanvasMode::Camera);
    EXPECT_TRUE(zoomViews(g).empty());
    EXPECT_TRUE(g.ok("slots")["showSlot"].is_null());
    // No event of any kind may come out, so neither a sound nor a write to the store slips by.
    EXPECT_TRUE(g.take().empty());
}

TEST(ItemPAnel, EveryKindHasAZoomViewWithReachableTextAndCloseButtons) {
    TestGame g;
    startGame(g);
    auto* panel = g.engine().instance<game::ItemPAnel>();
    auto* factory = g.engine().instance<game::ItemCreate>();
    ASSERT_TRUE(panel && factory);
    // Both ends are included, which makes 34 kinds. The bound is fixed, so a kind numbered above
    // 33 is not tried until it is raised.
    for (int k = 0; k <= 33; ++k) {
        std::string name = game::itemTypeEnum().nameOf(k);
        SCOPED_TRACE(name);
        auto item = factory->Spawn(static_cast<game::ItemType>(k));
        ASSERT_TRUE(item);
        // ShowItem is called directly, without OnclickZoom, so the panel is shown by hand, and
        // again in each round because the close at the end hides it.
        g.ok("setshown #zoompanel true");
        panel->ShowItem(*item);
        // The list checked next may hold this kind's view alone, so the previous round's must be
        // gone by then.
        g.engine().settle();
        ASSERT_EQ(zoomViews(g), std::vector<std::string>{"zoom_" + name});
        std::string text = g.ok("get zoomText messageText")["value"];
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(g.ok("press zoomText Onclick_text")["ran"], true);
        g.cmd("call GameinMessage UHisePanel"); // when the scene has a strip
        g.take();
        EXPECT_EQ(g.ok("press ZoomTapnomal close")["ran"], true);
        EXPECT_FALSE(panelShown(g));
    }
}

// Each zoom replaces the last view; the replaced views are freed with the frame that
// destroyed them, so opening and closing the zoom keeps the scene's size flat.
TEST(ItemPAnel, ReplacedZoomViewsAreFreed) {
    TestGame g;
    startGame(g);
    pickUp(g, "kyuusu");
    g.ok("tap #Slot1");
    for (int i = 0; i < 2000; ++i) {
        g.ok("press ItemPAnel OnclickZoom");
        g.ok("press ZoomTapnomal close");
        g.ok("frames 1");
        // From round 1 on, each zoom has destroyed the view of the round before, and the frame
        // just run must have let it go. Checking in every round names the first one that fails.
        ASSERT_EQ(g.engine().scene()->destroyedHeld(), 0u) << "round " << i;
    }
    EXPECT_EQ(zoomViews(g), std::vector<std::string>{"zoom_kyuusu"});
}
