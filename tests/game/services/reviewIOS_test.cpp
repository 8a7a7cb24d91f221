/*
 * Runs reviewIOS in a small scene made in memory, with two buttons and two notices. One test
 * follows their appearance over time; the others call StartRate with different device facts and
 * check the log and the callbacks given to AddViewedCb.
 */
#include "game/services/reviewIOS.h"
#include "tests/support/MapContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
test::MapContent reviewScene() {
    test::MapContent c;
    c.files["manifest.json"] = R"({"scenes": {"Review": "review.json"}})";
    c.files["settings.json"] = "{}";
    // The role's fields point at the other objects by #name, so each of those names must match an
    // object in this list.
    c.files["review.json"] = R"({"objects": [
        {"name": "R", "roles": {"reviewIOS": {"Backtitle": "#B1", "Backtitle2": "#B2", "osirase": "#O1", "osirase2": "#O2"}}},
        {"name": "B1"}, {"name": "B2"}, {"name": "O1"}, {"name": "O2"}]})";
    return c;
}

// The cast relies on the role name: liveOf is asked for reviewIOS, and the reference is to the one
// in the current scene.
game::reviewIOS& review(test::TestGame& g) {
    return *static_cast<game::reviewIOS*>(g.engine().scene()->liveOf("reviewIOS").at(0));
}
} // namespace

TEST(ReviewIOS, ButtonsAndNoticesAppearAfterSixAndAHalfSeconds) {
    auto c = reviewScene();
    test::TestGame g(c);
    g.ok("scene Review");
    struct Row {
        double at;
        bool shown;
    };
    // The rows at 6.4 and 6.55 enclose the change at 6.5 seconds.
    const Row timeline[] = {{0.1, false}, {6.4, false}, {6.55, true}, {7.5, true}};
    double t = 1.0 / 60; // the scene command ran one frame
    for (auto& row : timeline) {
        // The command takes a span and not a time, so the first row waits 0.1 - 1/60 and the
        // second 6.4 - 0.1 = 6.3 seconds.
        g.ok("advance " + std::to_string(row.at - t));
        t = row.at;
        for (const char* o : {"/B1", "/B2", "/O1", "/O2"})
            EXPECT_EQ(g.ok(std::string("shown ") + o)["shown"].get<bool>(), row.shown)
                << o << " at " << row.at;
    }
}

TEST(ReviewIOS, OffThePhonesStartRateLogsAndCallsOnlyTheLastCallback) {
    auto c = reviewScene();
    test::TestGame g(c);
    g.ok("scene Review");
    int first = 0, second = 0;
    review(g).AddViewedCb([&] { ++first; });
    review(g).AddViewedCb([&] { ++second; });
    g.take();
    g.ok("call reviewIOS StartRate");
    EXPECT_EQ(first, 0);
    // Adding a second callback takes the place of the first; they do not pile up.
    EXPECT_EQ(second, 1);
    json logs = g.take("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"], "Request Store Review is not supported");
}

TEST(ReviewIOS, OnAndroidAndIPhoneStartRateDoesNothing) {
    for (bool android : {true, false}) {
        auto c = reviewScene();
        // The last two facts are the Android and iPhone flags, and exactly one of them is set in
        // each pass.
        test::TestGame g(c, DeviceFacts{"P", "OS", "1", "Japanese", android, !android});
        g.ok("scene Review");
        int called = 0;
        review(g).AddViewedCb([&] { ++called; });
        g.take();
        g.ok("call reviewIOS StartRate");
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(g.take("log").empty());
    }
}
