/*
 * Follows the banner advertisement through its life: requested with the main scene, shown once
 * loaded, replaced by a new request, destroyed by Bleak or gone with a change of scene. The tests
 * drive the game by text commands, let time pass for the load, and read the result from the ads
 * state, the event list or the draw list.
 */
#include "engine/scene/scene_object.h"
#include "tests/game/services/AdTestHelpers.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// Counts the banner entries that exist, so a leftover from an earlier request would show up as 2.
int banners(test::TestGame& g) {
    int n = 0;
    json s = g.ok("ads state");
    for (auto& a : s["ads"])
        if (a["format"] == "banner") ++n;
    return n;
}
} // namespace

TEST(GoogleMobileAdsDemoScript, TheBannerShowsAtTheBottomOnceLoaded) {
    test::TestGame g;
    g.ok("scene SampleScene");
    EXPECT_FALSE(g.ok("ads state")["banner"].get<bool>());
    g.ok("advance 1");
    EXPECT_TRUE(g.ok("ads state")["banner"].get<bool>());
    // The strip lies over the room but under the panels: the inventory bar stays in front.
    auto onOverlay = [](const SceneObject* o) {
        // The nearest canvas up the parent chain decides; canvases above it are not looked at.
        for (; o; o = o->parent())
            if (o->canvas) return o->canvas->mode == CanvasMode::Overlay;
        return false;
    };
    const auto& items = g.engine().drawList().items;
    // The list size stands for not found. Items are drawn in list order, so a smaller index lies
    // further back.
    std::size_t strip = items.size(), firstPanel = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == DrawItem::Kind::Text &&
            g.engine().drawList().text(items[i]) == "テスト広告" && items[i].y > 1400)
            strip = i;
        if (firstPanel == items.size() && onOverlay(items[i].object)) firstPanel = i;
    }
    ASSERT_LT(strip, items.size());
    ASSERT_LT(firstPanel, items.size());
    EXPECT_LT(strip, firstPanel);
    EXPECT_NE(g.ok("tapat 500 1480")["hit"], "AdBanner");
}

TEST(GoogleMobileAdsDemoScript, ANewRequestReplacesTheBannerAndBleakDestroysIt) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("advance 1");
    g.ok("call GoogleMobileAdsDemoScript yobidasi");
    // Counted before any time passes: the old banner goes at the request, not when the new one has
    // loaded.
    EXPECT_EQ(banners(g), 1);
    g.ok("advance 1");
    g.take();
    g.ok("call GoogleMobileAdsDemoScript Bleak");
    EXPECT_EQ(test::adEvents(g.take(), "banner", "destroy"), 1);
    EXPECT_EQ(banners(g), 0);
    EXPECT_FALSE(g.ok("ads state")["banner"].get<bool>());
    g.ok("call GoogleMobileAdsDemoScript Bleak"); // nothing left to destroy
}

TEST(GoogleMobileAdsDemoScript, LeavingTheMainSceneTakesTheBannerAlong) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("advance 1");
    g.ok("scene Title");
    EXPECT_FALSE(g.ok("ads state")["banner"].get<bool>());
}

TEST(GoogleMobileAdsDemoScript, AFailedLoadOnlyWritesItsLogLine) {
    test::TestGame g;
    // Set before the scene loads, so that the first request already gets this answer.
    g.ok("ads banner nofill");
    g.ok("scene SampleScene");
    g.take();
    g.ok("advance 1");
    bool logged = false;
    for (auto& e : g.take("log"))
        if (e["text"] == "HandleFailedToReceiveAd event received with message: No fill")
            logged = true;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(g.ok("ads state")["banner"].get<bool>());
}
