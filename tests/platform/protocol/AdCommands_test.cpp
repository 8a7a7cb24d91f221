/*
 * Sends advertisement and app-state commands to a test game and checks the answers, the reported
 * state and the events. One test covers refused commands; the other follows an advertisement from
 * its mode through being shown to its single reward, then moves the app to the background and
 * back.
 */
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(AdCommands, BadCommandsAnswerAnErrorNamingWhatIsExpected) {
    test::TestGame g;
    g.ok("scene SampleScene");
    struct Case {
        const char* line;
        const char* says;
    };
    // Nothing has shown an advertisement yet, so `ads reward` and `ads close` fail although they
    // are well formed.
    const Case cases[] = {{"ads video fill", "expected banner"},
                          {"ads rewarded sometimes", "expected fill, nofill or failshow"},
                          {"ads reward", "no rewarded advertisement is showing"},
                          {"ads close", "no advertisement is showing"},
                          {"ads", "expected banner"},
                          {"app sleep", "expected background or foreground"}};
    for (auto& c : cases) {
        json r = g.cmd(c.line);
        EXPECT_EQ(r["ok"], false) << c.line;
        EXPECT_NE(r.value("error", "").find(c.says), std::string::npos)
            << c.line << " -> " << r.dump();
    }
}

TEST(AdCommands, ModesAreReportedAndRewardPaysTheShowingAdvertisement) {
    test::TestGame g;
    // Modes are set before the scene loads and must still hold afterwards; "rewarded" is left
    // alone to show its default, fill.
    g.ok("ads interstitial failshow");
    g.ok("ads banner nofill");
    g.ok("scene SampleScene");
    json s = g.ok("ads state");
    EXPECT_EQ(s["modes"]["interstitial"], "failshow");
    EXPECT_EQ(s["modes"]["banner"], "nofill");
    EXPECT_EQ(s["modes"]["rewarded"], "fill");
    EXPECT_EQ(s["foreground"], true);
    g.ok("advance 1");
    g.ok("call reword ShowReawrd");
    g.ok("frames 1");
    // Drops the events so far, so the one event expected below comes from the reward command.
    g.take();
    g.ok("ads reward");
    json ev = g.take("ad");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["event"], "reward");
    EXPECT_EQ(g.cmd("ads reward")["ok"], false) << "paid once";
    g.ok("app background");
    EXPECT_EQ(g.ok("ads state")["foreground"], false);
    EXPECT_FALSE(g.engine().appForeground()) << "the engine hears it as the web page tells it";
    g.ok("app foreground");
    EXPECT_TRUE(g.engine().appForeground());
}
