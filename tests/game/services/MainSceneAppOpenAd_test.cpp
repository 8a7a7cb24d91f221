/*
 * Checks when the app-open advertisement appears on a return to the foreground. It is loaded with
 * the main scene, shown within a frame of the return if it is less than four hours old, and
 * requested again once it was closed, failed to show or was found expired. While it is shown the
 * banner is away. The tests move time by the advance and clock commands and count the events since
 * their last take.
 */
#include "tests/game/services/AdTestHelpers.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
bool banner(test::TestGame& g) { return g.ok("ads state")["banner"].get<bool>(); }

// Returns to the foreground after a trip to the background.
void comeBack(test::TestGame& g) {
    // The frame is part of the trip: the tests look for the advertisement only after it has run.
    g.ok("app background");
    g.ok("app foreground");
    g.ok("frames 1");
}
} // namespace

TEST(MainSceneAppOpenAd, ReturningToTheAppShowsItWithoutTheBannerUntilDismissed) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("advance 2");
    ASSERT_TRUE(banner(g));
    // Spelled out instead of calling comeBack, so the state can be checked between the two steps.
    g.ok("app background");
    EXPECT_EQ(test::showingPlacement(g), "") << "going to the background shows nothing";
    g.ok("app foreground");
    g.ok("frames 1");
    EXPECT_EQ(test::showingPlacement(g), "AppOpenAdManager");
    EXPECT_FALSE(banner(g));
    g.take();
    g.ok("ads close");
    // One take serves both counts, since taking the events empties the list.
    json ev = g.take();
    EXPECT_EQ(test::adEvents(ev, "banner", "request"), 1);
    EXPECT_EQ(test::adEvents(ev, "appopen", "request"), 1);
    g.ok("advance 2");
    EXPECT_TRUE(banner(g));
}

TEST(MainSceneAppOpenAd, ExpiresFourHoursAfterItsLoad) {
    struct Row {
        double laterSeconds;
        bool shows;
    };
    // The limit is 14400 seconds, and reaching it already counts as expired. The jump comes on top
    // of the time since the load, so the first row stops 60 seconds short, at 14340.
    const Row rows[] = {{4 * 3600 - 60, true}, {4 * 3600, false}, {4 * 3600 + 1, false}};
    for (auto& row : rows) {
        test::TestGame g;
        g.ok("scene SampleScene");
        g.ok("advance 2");
        g.ok("clock +" + std::to_string(row.laterSeconds));
        g.ok("app background");
        g.ok("app foreground");
        g.ok("frames 1");
        EXPECT_EQ(test::showingPlacement(g) == "AppOpenAdManager", row.shows) << row.laterSeconds;
        EXPECT_EQ(g.ok("ads state")["banner"].get<bool>(), !row.shows);
    }
}

TEST(MainSceneAppOpenAd, FailedToPresentIsDroppedAndLoadedAgain) {
    test::TestGame g;
    g.ok("ads appopen failshow");
    g.ok("scene SampleScene");
    g.ok("advance 2");
    g.take();
    g.ok("app background");
    g.ok("app foreground");
    g.ok("frames 1");
    json ev = g.take();
    EXPECT_EQ(test::adEvents(ev, "appopen", "failedToShow"), 1);
    // Without this request the next return would have nothing to show.
    EXPECT_EQ(test::adEvents(ev, "appopen", "request"), 1);
    EXPECT_TRUE(g.ok("ads state")["banner"].get<bool>());
}

TEST(MainSceneAppOpenAd, AnExpiredOneShowsNothingAndIsReplacedForTheNextReturn) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.ok("advance 2");
    g.ok("clock +" + std::to_string(4 * 3600 + 1));
    // Clears earlier events, so the request counted below belongs to the return and not to the
    // moment of expiry.
    g.take();
    comeBack(g);
    EXPECT_EQ(test::showingPlacement(g), "") << "an expired advertisement is not shown";
    EXPECT_EQ(test::adEvents(g.take(), "appopen", "request"), 1) << "a new one is asked for then";
    g.ok("advance 2");
    comeBack(g);
    EXPECT_EQ(test::showingPlacement(g), "AppOpenAdManager");
}

TEST(MainSceneAppOpenAd, NothingShowsBeforeTheMainSceneHasStarted) {
    test::TestGame g;
    g.ok("scene Title");
    g.ok("advance 2");
    comeBack(g);
    EXPECT_EQ(test::showingPlacement(g), "");
    EXPECT_EQ(test::adEvents(g.take(), "appopen", "request"), 0);
}

// One manager lives across scenes: once the main scene has started, every return to the
// foreground shows its advertisement, in whichever scene the player is.
TEST(MainSceneAppOpenAd, OneManagerShowsOnEveryReturnOnceTheMainSceneHasStarted) {
    // Loading SampleScene a second time is the row that would reveal a second manager, as two
    // shows.
    for (const char* scene : {"Title", "End", "SampleScene"}) {
        SCOPED_TRACE(scene);
        test::TestGame g;
        g.ok("scene SampleScene");
        g.ok("advance 2");
        g.ok(std::string("scene ") + scene);
        g.ok("advance 2");
        g.take();
        comeBack(g);
        EXPECT_EQ(test::showingPlacement(g), "AppOpenAdManager");
        EXPECT_EQ(test::adEvents(g.take(), "appopen", "show"), 1) << "shown once, by one manager";
        g.ok("ads close");
        g.ok("advance 2");
        comeBack(g);
        EXPECT_EQ(test::showingPlacement(g), "AppOpenAdManager") << "and again on the next return";
    }
}
