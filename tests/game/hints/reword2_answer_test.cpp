/*
 * Asks reword2_answer for its rewarded advertisement through text commands, once with none to be
 * had and once with one watched to its reward. Both tests load SampleScene and advance 2 so that
 * the first request is settled before ShowReawrd is called. They empty the event queue with take()
 * just before the call, so the later counts and log lines belong to what follows it.
 */
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(Reword2Answer, UsesTheAnswerUnitAndShowsTheConfirmationWhenNoneIsReady) {
    test::TestGame g;
    // Set before the scene loads, because the placement's first request goes out then and has to
    // fail.
    g.ok("ads rewarded nofill");
    g.ok("scene SampleScene");
    g.ok("advance 2");
    bool found = false;
    json state = g.ok("ads state");
    for (auto& a : state["ads"])
        if (a["placement"] == "reword2_answer") {
            found = true;
            EXPECT_EQ(a["unit"], "brackenmoor-test-rewarded-answer");
            EXPECT_EQ(a["state"], "failed");
        }
    EXPECT_TRUE(found);
    g.take();
    g.ok("call reword2_answer ShowReawrd");
    EXPECT_TRUE(g.ok("shown reword2_answer.kakuninnpanel")["shown"].get<bool>());
    int requests = 0;
    for (auto& e : g.take("ad"))
        if (e["format"] == "rewarded" && e["event"] == "request") ++requests;
    EXPECT_EQ(requests, 1);
}

TEST(Reword2Answer, WatchedAnswerLogsLikeTheHint) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("advance 2");
    g.ok("setshown reword2_answer.musicbgm true");
    g.take();
    g.ok("call reword2_answer ShowReawrd");
    EXPECT_FALSE(g.ok("shown reword2_answer.musicbgm")["shown"].get<bool>());
    g.ok("frames 1");
    EXPECT_EQ(g.ok("ads state")["showing"]["placement"], "reword2_answer");
    g.ok("ads reward");
    EXPECT_TRUE(g.ok("shown Messagepanel.secondhinto2")["shown"].get<bool>());
    EXPECT_EQ(
        g.ok("text Messagepanel.messageText2")["text"],
        "壺付近の木棚（下段）の謎を解こう。\n\nシュウマイのグリーンピースの位置が答えになる。");
    g.ok("ads close");
    std::vector<std::string> lines;
    for (auto& e : g.take("log")) lines.push_back(e["text"]);
    // The reward adds no log line of its own.
    EXPECT_EQ(lines, (std::vector<std::string>{"HandleRewardedAdOpening event received",
                                               "HandleRewardedAdClosed event received"}));
    EXPECT_TRUE(g.ok("shown reword2_answer.musicbgm")["shown"].get<bool>());
}
