/*
 * Plays animator states on a small scene and checks the animated properties after exact numbers of
 * frames. The fixture loads the scene text, play picks a state by name, and each frame advances it
 * by a sixtieth of a second, so expected values follow from the frame count. Fired events show up
 * as entries in the probe's journal.
 */
#include "engine/anim/animator.h"
#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

using Animation = EngineFixture;

namespace {
// The fade state mixes a number that blends between its keys with a picture and a flag that hold
// until the next key. The loop state moves x from 0 to 100 in half a second.
const char* kScene =
    R"([{"name": "a", "rect": [0, 0, 10, 10], "image": {"picture": "one"}, "roles": {"Probe": {"tag": "a"}},
  "animator": {"states": [
    {"name": "fade", "length": 1, "tracks": [
       {"target": ".", "prop": "opacity", "keys": [[0, 0], [1, 1]]},
       {"target": ".", "prop": "picture", "keys": [[0, "one"], [0.5, "two"]]},
       {"target": "child", "prop": "shown", "keys": [[0, false], [0.75, true]]}],
     "events": [{"t": 0.25, "op": "A"}, {"t": 1, "op": "B"}]},
    {"name": "loop", "length": 0.5, "loop": true, "tracks": [{"target": ".", "prop": "x", "keys": [[0, 0], [0.5, 100]]}]}]},
  "children": [{"name": "child"}]}])";
} // namespace

TEST_F(Animation, StateTimelineOfKeysAndEvents) {
    ASSERT_TRUE(load(kScene));
    // Loading has already journalled the probe's lifecycle calls; clearing them leaves the size
    // equal to the number of events fired.
    journal.clear();
    SceneObject* a = obj("/a");
    ASSERT_TRUE(a->animator->play("fade"));
    struct Row {
        int frame;
        double opacity;
        const char* picture;
        bool childShown;
        std::size_t events;
    };
    // At frame 15, t is 0.25: opacity is a quarter, the picture has not yet switched and event A
    // has just fired, as an event counts once its time is reached. Frame 90 lies past the end and
    // shows that the last values hold and B does not fire again.
    const Row rows[] = {{0, 0, "one", false, 0},    {15, 0.25, "one", false, 1},
                        {30, 0.5, "two", false, 1}, {45, 0.75, "two", true, 1},
                        {60, 1, "two", true, 2},    {90, 1, "two", true, 2}};
    int done = 0;
    for (auto& r : rows) {
        // Runs just the frames since the previous row. The first row runs none, so play itself
        // must already have applied the keys at time 0.
        frames(r.frame - done);
        done = r.frame;
        EXPECT_NEAR(a->opacity.value_or(1), r.opacity, 1e-6) << r.frame;
        EXPECT_EQ(a->image->picture, r.picture) << r.frame;
        EXPECT_EQ(obj("/a/child")->shown(), r.childShown) << r.frame;
        EXPECT_EQ(journal.size(), r.events) << r.frame << " " << ::testing::PrintToString(journal);
    }
    EXPECT_FALSE(a->animator->playing()) << "a state that does not loop ends";
}

TEST_F(Animation, LoopingStateWrapsAndAnUnknownStateChangesNothing) {
    ASSERT_TRUE(load(kScene));
    SceneObject* a = obj("/a");
    EXPECT_FALSE(a->animator->play("nope"));
    ASSERT_TRUE(a->animator->play("loop"));
    frames(15);
    EXPECT_NEAR(a->rect().x, 50, 1e-6);
    // Thirty frames are one whole 0.5 s cycle, so x comes back to the same 50 it had halfway
    // through the first.
    frames(30);
    EXPECT_NEAR(a->rect().x, 50, 1e-6);
    EXPECT_TRUE(a->animator->playing());
}

TEST_F(Animation, ALoopInAViewOffTheScreenNeedsNoFrames) {
    ASSERT_TRUE(load(R"([{"name": "view", "rect": [2000, 0, 1000, 1500], "children": [
        {"name": "glow", "rect": [0, 0, 10, 10], "image": {"picture": "g"}, "animator": {"default": "loop", "states": [
          {"name": "loop", "length": 0.5, "loop": true, "tracks": [{"target": ".", "prop": "x", "keys": [[0, 0], [0.5, 3000]]}]}]}}]}])"));
    frames(2);
    EXPECT_FALSE(engine->animating()) << "the view is off the screen";
    obj("/view")->setLocalPosition(0, 0);
    EXPECT_TRUE(engine->animating()) << "its view came on screen";
    // Twenty frames are a third of a second, about 2000 units along the 3000-unit track, well
    // outside the 1000-wide view. If the object's own position decided this, the loop would stop
    // there and never come back.
    frames(20);
    EXPECT_TRUE(engine->animating())
        << "the loop moving its own object off the screen keeps it running";
}
