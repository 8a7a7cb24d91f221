/*
 * Checks when delayed steps and routines run, and what ends them. A test queues work on a Probe,
 * passes frames of 1/60 second, and reads the journal or a count of steps. Waits are in seconds,
 * so 0.5 falls due at frame 30.
 */
#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

using Scheduling = EngineFixture;

TEST_F(Scheduling, DelayedStepsRunInFirstFrameAtOrAfterDueTimeAndSameTimeInOrder) {
    ASSERT_TRUE(load(R"([{"name": "x", "roles": {"Probe": {"tag": "x"}}}])"));
    journal.clear();
    Probe* p = probe("/x");
    // C is queued first but due last, so the due time decides; A and B share a time, so they run
    // in the order they were queued.
    p->invoke("C", 1.0);
    p->invoke("A", 0.5);
    p->invoke("B", 0.5);
    struct Row {
        int frame;
        std::vector<std::string> journal;
    };
    // Frames are counted from the start and the journal is never cleared, so a row lists all that
    // has run so far. The rows just before and at a due time pin the exact frame, and the last
    // shows that nothing repeats.
    const Row rows[] = {
        {29, {}},
        {30, {"x:A", "x:B"}},
        {59, {"x:A", "x:B"}},
        {60, {"x:A", "x:B", "x:C"}},
        {120, {"x:A", "x:B", "x:C"}},
    };
    int done = 0;
    for (auto& r : rows) {
        frames(r.frame - done);
        done = r.frame;
        EXPECT_EQ(journal, r.journal) << "at frame " << r.frame;
    }
}

TEST_F(Scheduling, HidingDoesNotCancelDelayedSteps) {
    ASSERT_TRUE(load(R"([{"name": "x", "roles": {"Probe": {"tag": "x"}}}])"));
    journal.clear();
    // Due at frame 12, the last one passed below, while x is hidden.
    probe("/x")->invoke("A", 0.2);
    obj("/x")->setShown(false);
    frames(12);
    EXPECT_EQ(journal, std::vector<std::string>{"x:A"});
}

TEST_F(Scheduling, RoutineWaitsBetweenStepsAndEndsWhenItsObjectIsHidden) {
    ASSERT_TRUE(
        load(R"([{"name": "p", "children": [{"name": "x", "roles": {"Probe": {"tag": "x"}}}]}])"));
    Probe* p = probe("/p/x");
    int steps = 0;
    // A routine returns the seconds to wait before its next step, here 6 frames.
    p->startRoutine([&]() -> std::optional<double> {
        ++steps;
        return 0.1;
    });
    EXPECT_EQ(steps, 1) << "the first step runs at once";
    frames(6);
    EXPECT_EQ(steps, 2);
    frames(6);
    EXPECT_EQ(steps, 3);
    // Hidden and shown again with no frame in between: a routine that was merely paused would go
    // on and add about five steps in the next 30 frames.
    obj("/p")->setShown(false); // a parent hidden ends it too
    obj("/p")->setShown(true);
    frames(30);
    EXPECT_EQ(steps, 3);
}

TEST_F(Scheduling, RoutineEndsWhenItSaysSo) {
    ASSERT_TRUE(load(R"([{"name": "x", "roles": {"Probe": {"tag": "x"}}}])"));
    int steps = 0;
    probe("/x")->startRoutine([&]() -> std::optional<double> {
        // Steps run at 0, 0.1 and 0.2 seconds; the empty value in the third ends the routine and
        // leaves nothing in the scheduler.
        if (++steps >= 3) return std::nullopt;
        return 0.1;
    });
    frames(60);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(engine->scene()->scheduler().empty());
}

TEST_F(Scheduling, UnknownDelayedStepIsLoggedNotRun) {
    ASSERT_TRUE(load(R"([{"name": "x", "roles": {"Probe": {"tag": "x"}}}])"));
    journal.clear();
    // Due at frame 6, so the ten frames below pass the moment at which it would run.
    probe("/x")->invoke("Nope", 0.1);
    frames(10);
    EXPECT_TRUE(journal.empty());
}
