#include "tests/game/services/AdTestHelpers.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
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
    EXPECT_EQ(g.ok("tapat 500 1480")["hit"], "AdBanner");
    bool strip = false;
    for (auto& d : g.engine().drawList().items)
        if (d.kind == DrawItem::Kind::Text && d.text == "テスト広告" && d.y > 1400) strip = true;
    EXPECT_TRUE(strip);
}

TEST(GoogleMobileAdsDemoScript, ANewRequestReplacesTheBannerAndBleakDestroysIt) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("advance 1");
    g.ok("call GoogleMobileAdsDemoScript yobidasi");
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
    g.ok("ads banner nofill");
    g.ok("scene SampleScene");
    g.take();
    g.ok("advance 1");
    bool logged = false;
    for (auto& e : g.take("log"))
        if (e["text"] == "HandleFailedToReceiveAd event received with message: No fill") logged = true;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(g.ok("ads state")["banner"].get<bool>());
}
