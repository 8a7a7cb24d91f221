/*
 * Follows the steps of Probe roles through a scene's life: creation, start, per-frame and delayed
 * ones. Each role writes its steps to the journal, and a test loads a scene, passes frames or
 * hides and shows objects, then compares the journal or the scene's version.
 */
#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

using Lifecycle = EngineFixture;

// Creation steps run for the whole tree before the first start step, so a start step may rely on
// the others having been created. Both passes take a parent, then its children, then its next
// sibling.
TEST_F(Lifecycle, CreationStepsThenStartStepsInSceneOrderDepthFirst) {
    ASSERT_TRUE(load(R"([
      {"name": "a", "roles": {"Probe": {"tag": "a"}}, "children": [
        {"name": "a1", "roles": {"Probe": {"tag": "a1"}}}]},
      {"name": "b", "roles": {"Probe": {"tag": "b"}}}
    ])"));
    std::vector<std::string> expected = {"a:awake", "a1:awake", "b:awake",
                                         "a:start", "a1:start", "b:start"};
    EXPECT_EQ(journal, expected);
}

// The role sits on c, which is not hidden itself: a hidden parent is enough to hold back the start
// step, but not the creation step.
TEST_F(Lifecycle, HiddenObjectStartsWhenFirstVisible) {
    ASSERT_TRUE(load(R"([
      {"name": "p", "shown": false, "children": [{"name": "c", "roles": {"Probe": {"tag": "c"}}}]}
    ])"));
    std::vector<std::string> afterLoad = {"c:awake"};
    EXPECT_EQ(journal, afterLoad);
    frames(3);
    EXPECT_EQ(journal, afterLoad);
    obj("/p")->setShown(true);
    engine->settle();
    std::vector<std::string> afterShow = {"c:awake", "c:start"};
    EXPECT_EQ(journal, afterShow);
    obj("/p")->setShown(false);
    obj("/p")->setShown(true);
    // Showing p a second time must not start c again.
    engine->settle();
    EXPECT_EQ(journal, afterShow) << "a start step runs once";
}

TEST_F(Lifecycle, PerFrameStepsOnlyWhileVisible) {
    ASSERT_TRUE(load(R"([{"name": "u", "roles": {"Probe": {"tag": "u", "updates": true}}}])"));
    // Drops the creation and start entries, so that the size counts frames alone.
    journal.clear();
    frames(2);
    EXPECT_EQ(journal.size(), 2u);
    obj("/u")->setShown(false);
    frames(2);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(Lifecycle, IdleSceneDoesNothingPerFrame) {
    ASSERT_TRUE(load(R"([{"name": "x", "roles": {"Probe": {"tag": "x"}}}])"));
    frames(1);
    EXPECT_TRUE(engine->idle());
    // The version stands for what is drawn; it must hold still over frames in which nothing
    // happens.
    auto v = engine->scene()->version();
    frames(10);
    EXPECT_EQ(engine->scene()->version(), v) << "an idle frame changes nothing to draw";
}

TEST_F(Lifecycle, SceneLoadEndsPendingStepsOfTheSceneLeft) {
    ASSERT_TRUE(load(R"([{"name": "x", "roles": {"Probe": {"tag": "x"}}}])"));
    // Due at frame 30, well within the 60 frames passed after the new load.
    probe("/x")->invoke("A", 0.5);
    ASSERT_TRUE(engine->loadScene("S"));
    // The new x has written its own creation and start steps by now; what comes after this could
    // only be the old x's A.
    journal.clear();
    frames(60);
    EXPECT_TRUE(journal.empty());
}
