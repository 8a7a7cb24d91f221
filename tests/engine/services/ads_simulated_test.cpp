/*
 * Drives the simulated ad network by hand, with pump as its clock, and compares the exact order of
 * the events an ad reports. Net creates an ad, wires its events to the list heard and steps time
 * in frames; the usual path is load, run past the latency, show, then a pump that delivers what
 * the show caused. Other tests check the drawn overlay and banner, taps, changes of foreground
 * state, and how settings text becomes a config or an error.
 */
#include "engine/services/ads_simulated.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bm;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A network with an advertisement whose events are written into a list.
struct Net {
    explicit Net(SimulatedAdConfig c = {}) : net(c) {}
    SimulatedAdNetwork net;
    std::vector<std::string> heard;
    // The handlers capture this, so the Net must stay where it is and outlive any pump that can
    // call them. The two failure events drop their message and note only the event's name.
    std::unique_ptr<Ad> make(AdFormat f) {
        auto ad = net.create(f, "unit", "test");
        AdEvents ev;
        ev.loaded = [this] { heard.push_back("loaded"); };
        ev.failedToLoad = [this](const std::string&) { heard.push_back("failedToLoad"); };
        ev.opening = [this] { heard.push_back("opening"); };
        ev.reward = [this] { heard.push_back("reward"); };
        ev.failedToShow = [this](const std::string&) { heard.push_back("failedToShow"); };
        ev.closed = [this] { heard.push_back("closed"); };
        ad->setEvents(ev);
        return ad;
    }
    void run(double seconds) {
        // Adding 0.5 rounds to whole frames: 1.9 - 1.0 may come out just under 0.9, and 53.999 cut
        // to an int would lose the 54th frame. A time of zero gives no pump.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) net.pump(kFrame);
    }
    bool drawsText(const std::string& text) const {
        DrawList under, over;
        net.drawItems(under, over);
        // Only the upper list is searched, and the text must match in full, not in part.
        for (auto& d : over.items)
            if (d.kind == DrawItem::Kind::Text && over.text(d) == text) return true;
        return false;
    }
};
} // namespace

TEST(SimulatedAds, LoadCompletesAfterTheLatencyOnTheMainLoop) {
    Net n(SimulatedAdConfig{2.0, 5.0, 90});
    auto ad = n.make(AdFormat::Interstitial);
    ad->load();
    struct Row {
        double at;
        bool loaded;
    };
    // Times are absolute and the loop runs only the difference. The rows at 1.9 and 2.0 are six
    // frames apart, which pins the completion to the end of the 2 s latency; the row at 3.0 shows
    // that the event is not repeated.
    const Row timeline[] = {{0.0, false}, {1.0, false}, {1.9, false}, {2.0, true}, {3.0, true}};
    double t = 0;
    for (auto& row : timeline) {
        n.run(row.at - t);
        t = row.at;
        EXPECT_EQ(ad->isLoaded(), row.loaded) << "at " << row.at;
    }
    EXPECT_EQ(n.heard, std::vector<std::string>{"loaded"});
}

TEST(SimulatedAds, NoFillFailsTheLoadAndTheShowThatFollows) {
    Net n;
    n.net.setMode(AdFormat::Rewarded, SimulatedAdNetwork::Mode::NoFill);
    auto ad = n.make(AdFormat::Rewarded);
    ad->load();
    n.run(2);
    EXPECT_FALSE(ad->isLoaded());
    ad->show();
    EXPECT_EQ(n.heard, std::vector<std::string>{"failedToLoad"}) << "no event inside the call";
    // A pump of zero length delivers what is waiting without moving the clock, which keeps
    // delivery apart from elapsed time.
    n.net.pump(0);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"failedToLoad", "failedToShow"}));
    EXPECT_FALSE(n.net.showing());
}

TEST(SimulatedAds, FailShowLoadsButDoesNotShow) {
    Net n;
    n.net.setMode(AdFormat::Interstitial, SimulatedAdNetwork::Mode::FailShow);
    auto ad = n.make(AdFormat::Interstitial);
    ad->load();
    n.run(1);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    n.net.pump(0);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"loaded", "failedToShow"}));
    EXPECT_FALSE(n.net.showing());
    // A show that fails still uses up the loaded ad.
    EXPECT_FALSE(ad->isLoaded());
}

TEST(SimulatedAds, RewardedPaysWhenTheCountdownEndsThenCloses) {
    Net n(SimulatedAdConfig{1.0, 5.0, 90});
    auto ad = n.make(AdFormat::Rewarded);
    ad->load();
    n.run(1);
    ad->show();
    n.net.pump(0);
    EXPECT_TRUE(n.drawsText("テスト広告"));
    EXPECT_TRUE(n.drawsText("あと 5 秒で報酬"));
    // The countdown of 5 less 3 leaves 2 on the label. Two more seconds bring it to zero, where
    // the reward is paid with the ad still open; closing is a separate step.
    n.run(3);
    EXPECT_TRUE(n.drawsText("あと 2 秒で報酬"));
    n.run(2);
    EXPECT_TRUE(n.drawsText("報酬を獲得しました"));
    std::string hit;
    EXPECT_TRUE(n.net.tap(910, 90, hit)); // the close button
    EXPECT_EQ(hit, "AdClose");
    n.net.pump(0);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_FALSE(n.drawsText("テスト広告"));
}

TEST(SimulatedAds, ClosingEarlyPaysNoReward) {
    Net n;
    auto ad = n.make(AdFormat::Rewarded);
    ad->load();
    n.run(1);
    ad->show();
    // These 2 s must stay shorter than the default countdown, or the reward would be paid before
    // the close.
    n.run(2);
    std::string hit;
    EXPECT_TRUE(n.net.tap(500, 700, hit)); // the overlay swallows other taps
    EXPECT_EQ(hit, "AdOverlay");
    EXPECT_TRUE(n.net.closeShowing());
    // The long run after the close shows that the countdown does not go on and pay late.
    n.run(10);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(SimulatedAds, AReleasedHandleHearsNothingMore) {
    Net n;
    auto ad = n.make(AdFormat::Rewarded);
    ad->load();
    // The load is still pending when the handle goes, so the network has to drop its entry and the
    // waiting event with it.
    ad.reset();
    n.run(2);
    EXPECT_TRUE(n.heard.empty());
    EXPECT_TRUE(n.net.ads().empty());
}

TEST(SimulatedAds, AHandlerMayReplaceTheAdItWasCalledFor) {
    SimulatedAdNetwork net;
    std::unique_ptr<Ad> ad = net.create(AdFormat::Rewarded, "u", "p");
    int loads = 0;
    // A named std::function, because the handler has to call it again to wire the new ad.
    std::function<void()> arm = [&] {
        AdEvents ev;
        ev.loaded = [&] {
            ++loads;
            // Only the first load replaces the ad, so the chain ends at two. The handler goes on
            // using its captures after the assignment has freed the ad, so the network must keep
            // the running function alive by itself.
            if (loads == 1) {
                ad = net.create(AdFormat::Rewarded, "u", "p"); // frees the one being called
                arm();
                ad->load();
            }
        };
        ad->setEvents(ev);
    };
    arm();
    ad->load();
    // 180 frames are 3 s, which must cover two default latencies one after the other.
    for (int i = 0; i < 180; ++i) net.pump(kFrame);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(net.ads().size(), 1u);
}

TEST(SimulatedAds, BannerIsAStripAtTheBottomOnceLoadedUntilDestroyed) {
    Net n(SimulatedAdConfig{1.0, 5.0, 90});
    auto banner = n.make(AdFormat::Banner);
    banner->load();
    DrawList under, over;
    n.net.drawItems(under, over);
    EXPECT_TRUE(under.items.empty());
    n.run(1);
    EXPECT_TRUE(n.net.bannerShown());
    n.net.drawItems(under, over);
    ASSERT_FALSE(under.items.empty());
    EXPECT_TRUE(over.items.empty()) << "the banner goes under the game's panels";
    // The top edge 1410 plus the configured height 90 makes 1500, so the tap at y 1480 below does
    // land on the strip.
    EXPECT_DOUBLE_EQ(under.items[0].y, 1410);
    EXPECT_DOUBLE_EQ(under.items[0].w, 1000);
    std::string hit;
    EXPECT_FALSE(n.net.tap(500, 1480, hit)) << "taps on it reach the game's panels";
    auto before = n.net.screenVersion();
    banner->destroy();
    EXPECT_FALSE(n.net.bannerShown());
    EXPECT_NE(n.net.screenVersion(), before);
}

TEST(SimulatedAds, AppStateChangesReachListenersOnThePump) {
    SimulatedAdNetwork net;
    std::vector<bool> heard;
    auto id = net.subscribeAppState([&](bool fg) { heard.push_back(fg); });
    // The second change undoes the first, yet both must be delivered, in order and not merged into
    // the final state.
    net.setForeground(false);
    net.setForeground(true);
    EXPECT_TRUE(heard.empty());
    net.pump(0);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    net.unsubscribeAppState(id);
    net.setForeground(false);
    net.pump(0);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(SimulatedAds, ConfigFromSettingsNamesABadSetting) {
    struct Case {
        const char* key;
        const char* value;
        bool ok;
    };
    // The failing rows are a word, a negative number, a number too large and an empty text; empty
    // counts as an error, not as a wish for the default.
    const Case cases[] = {{"ads.loadLatency", "0.5", true},
                          {"ads.loadLatency", "soon", false},
                          {"ads.countdown", "-1", false},
                          {"ads.bannerHeight", "2000", false},
                          {"ads.bannerHeight", "", false}};
    for (auto& c : cases) {
        Settings s;
        s.set(c.key, c.value);
        auto cfg = SimulatedAdConfig::fromSettings(s);
        EXPECT_EQ(cfg.ok(), c.ok) << c.key << "=" << c.value;
        if (!cfg) {
            EXPECT_NE(cfg.error().message.find(c.key), std::string::npos);
        }
    }
    Settings s;
    s.set("ads.loadLatency", "0.25");
    EXPECT_DOUBLE_EQ(SimulatedAdConfig::fromSettings(s)->loadLatency, 0.25);
}

// The numbers among the settings: plain decimals in range, or an error naming the file and
// the member.
TEST(SimulatedAdConfig, NumbersArePlainDecimalsInRangeAndErrorsNameTheFile) {
    struct Case {
        const char* value;
        bool ok;
    };
    // Both 0 and exponent form are accepted. strtod alone would also take " 7", "0x10", "inf",
    // "NaN" and "+5", so the reading has to be stricter than that; 1e400 is too large for a
    // double.
    const Case cases[] = {{"5", true},     {"2.5", true},    {"1e2", true},   {"0", true},
                          {"NaN", false},  {"1e400", false}, {"0x10", false}, {" 7", false},
                          {"7 ", false},   {"", false},      {"-1", false},   {"inf", false},
                          {"3601", false}, {"+5", false}};
    for (const Case& c : cases) {
        std::string user = std::string(R"({"ads.countdown": ")") + c.value + "\"}";
        // The user file overrides a valid 5, so the error has to name the file the bad value came
        // from. Loading still succeeds, since the number is checked only in fromSettings.
        auto s = Settings::load(R"({"ads.countdown": "5"})", "settings.json", user, "user.json");
        ASSERT_TRUE(s) << c.value;
        auto cfg = SimulatedAdConfig::fromSettings(*s);
        EXPECT_EQ(bool(cfg), c.ok) << "'" << c.value << "'";
        if (!cfg) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(cfg.error().message.rfind(
                          "user.json: setting 'ads.countdown': expected a number from 0 to 3600", 0),
                      0u)
                << cfg.error().message;
        }
    }
}

TEST(SimulatedAds, AShownAdvertisementCoversTheWholeScreenOpaquely) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        SCOPED_TRACE(adFormatName(f));
        Net n(SimulatedAdConfig{1.0, 5.0, 90});
        auto ad = n.make(f);
        ad->load();
        n.run(1);
        ad->show();
        n.run(kFrame);
        DrawList under, over;
        n.net.drawItems(under, over);
        ASSERT_FALSE(over.items.empty());
        const DrawItem& back = over.items.front();
        EXPECT_EQ(back.kind, DrawItem::Kind::Image);
        EXPECT_DOUBLE_EQ(back.x, 0);
        EXPECT_DOUBLE_EQ(back.y, 0);
        EXPECT_DOUBLE_EQ(back.w, kScreenW);
        EXPECT_DOUBLE_EQ(back.h, kScreenH);
        // Alpha and opacity multiply: a full alpha with an opacity of 0.5 would let half of the
        // game through.
        EXPECT_DOUBLE_EQ(back.color.a * back.opacity, 1.0) << "nothing of the game shows through";
    }
}
