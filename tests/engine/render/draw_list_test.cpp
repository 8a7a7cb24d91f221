#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

using Drawing = EngineFixture;

TEST_F(Drawing, ListIsRebuiltOnlyAfterAChange) {
    ASSERT_TRUE(load(R"([{"name": "a", "rect": [0, 0, 100, 100], "image": {"picture": "p"}}])"));
    std::uint64_t seen = 0;
    EXPECT_TRUE(engine->drawListChanged(seen));
    EXPECT_FALSE(engine->drawListChanged(seen));
    frames(5);
    EXPECT_FALSE(engine->drawListChanged(seen));
    obj("/a")->setPicture("p");
    EXPECT_FALSE(engine->drawListChanged(seen)) << "the same picture again is no change";
    obj("/a")->setPicture("q");
    EXPECT_TRUE(engine->drawListChanged(seen));
    EXPECT_EQ(engine->drawList().items.at(0).picture, "q");
}

TEST_F(Drawing, OverlayCanvasesDrawOverCameraCanvasesAndOffScreenObjectsAreLeftOut) {
    ASSERT_TRUE(load(R"([
      {"name": "top", "canvas": {"mode": "overlay", "order": 0}, "children": [
        {"name": "t", "rect": [0, 0, 10, 10], "image": {"picture": "top"}}]},
      {"name": "room", "canvas": {"mode": "camera", "order": 5}, "children": [
        {"name": "r", "rect": [0, 0, 10, 10], "image": {"picture": "room"}},
        {"name": "off", "rect": [5000, 0, 10, 10], "image": {"picture": "off"}}]}
    ])"));
    const auto& items = engine->drawList().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].picture, "room");
    EXPECT_EQ(items[1].picture, "top");
    EXPECT_DOUBLE_EQ(items[0].x, 495);
    EXPECT_DOUBLE_EQ(items[0].y, 745);
}

TEST_F(Drawing, GroupOpacityMultipliesDownTheTree) {
    ASSERT_TRUE(load(R"([{"name": "g", "opacity": 0.5, "children": [
        {"name": "h", "opacity": 0.5, "children": [{"name": "i", "rect": [0, 0, 10, 10], "image": {}}]}]}])"));
    EXPECT_DOUBLE_EQ(engine->drawList().items.at(0).opacity, 0.25);
}
