// The idle budget on the real game: once a screen has come to rest, ten seconds of frames
// only move the clock: nothing is redrawn, no step runs, nothing is played, logged or stored.
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bm;
using bm::test::TestGame;

namespace {

struct RestCase {
    std::string name;
    std::vector<std::string> setup; // driver commands that bring the screen up
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RestCase> kCases = {
    {"Title", {"scene Title"}},
    {"OpeningOfAFreshGame", {"scene SampleScene"}},
    {"FirstViewOncePlayHasBegun",
     {"scene SampleScene", "call savemanage SetGimmickFlag stagesave1", "scene SampleScene",
      "goto Panel0"}},
    {"KitchenView",
     {"scene SampleScene", "call savemanage SetGimmickFlag stagesave1", "scene SampleScene",
      "goto Panel22"}},
};

class IdleBudget : public ::testing::TestWithParam<RestCase> {};

TEST_P(IdleBudget, TenSecondsAtRestOnlyMoveTheClock) {
    TestGame g;
    for (const auto& line : GetParam().setup) g.ok(line);
    Engine& e = g.engine();
    // Up to a minute of play for the screen to finish what it started (typing, fades).
    for (int i = 0; i < 60 * 60 && !e.idle(); ++i) e.frame(1.0 / 60);
    ASSERT_TRUE(e.idle()) << "the screen never comes to rest";
    ASSERT_NE(e.scene(), nullptr);

    std::uint64_t seen = 0;
    e.drawListChanged(seen);
    const std::uint64_t version = e.scene()->version();
    const double t0 = e.sceneTime();
    g.take();

    for (int i = 0; i < 600; ++i) e.frame(1.0 / 60);

    EXPECT_NEAR(e.sceneTime() - t0, 10.0, 1e-6) << "the clock moves";
    EXPECT_EQ(e.scene()->version(), version) << "nothing changed to draw";
    EXPECT_FALSE(e.drawListChanged(seen)) << "the draw list is not rebuilt";
    EXPECT_TRUE(e.scene()->scheduler().empty()) << "no step was scheduled";
    EXPECT_TRUE(e.idle());
    EXPECT_EQ(g.take(), json::array()) << "no sound, log, store, scene or advertising event";
}

INSTANTIATE_TEST_SUITE_P(Screens, IdleBudget, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The check itself: a screen that is not at rest is seen as busy.
TEST(IdleBudgetCheck, AScreenWithASequenceRunningIsNotIdle) {
    TestGame g;
    g.ok("scene SampleScene");
    g.ok("call savemanage SetGimmickFlag stagesave1");
    g.ok("scene SampleScene");
    g.ok("goto Panel0");
    for (int i = 0; i < 600 && !g.engine().idle(); ++i) g.engine().frame(1.0 / 60);
    ASSERT_TRUE(g.engine().idle());
    g.ok("call AUDIO bgmplay2");
    g.ok("call AUDIO VolumeChange1");
    EXPECT_FALSE(g.engine().idle()) << "a volume fade needs frames";
}

} // namespace
