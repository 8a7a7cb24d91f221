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

TEST_F(Drawing, DefinedPicturesBecomeTheirShapesStretchedOntoTheImage) {
    files.files["manifest.json"] =
        R"({"scenes": {"S": "s.json"}, "templates": ["templates.json"], "pictures": ["pics.json"]})";
    files.files["pics.json"] = R"({"pictures": {
      "board": {"size": [10, 20], "shapes": [
        {"rect": [0, 0, 10, 20], "radius": 2, "fill": "#ff0000", "stroke": "tint", "width": 1},
        {"poly": [0, 0, 10, 0, 5, 10], "fill": "tint", "opacity": 0.5},
        {"text": "開", "box": [0, 10, 10, 10], "size": 5},
        {"use": "dot", "box": [5, 5, 5, 5]},
        {"rect": [0, 0, 1, 1]}]},
      "dot": {"size": [1, 1], "shapes": [{"circle": [0.5, 0.5, 0.5], "fill": "#0000ff"}]}}})";
    ASSERT_TRUE(load(R"([{"name": "g", "opacity": 0.5, "children": [
        {"name": "b", "rect": [0, 0, 100, 100], "image": {"picture": "board", "color": "#00ff0080", "taps": true}},
        {"name": "u", "rect": [0, 0, 10, 10], "image": {"picture": "undefined", "color": "#ffffff"}}]}])"));
    const auto& items = engine->drawList().items;
    ASSERT_EQ(items.size(), 5u) << "four shapes (the one without paint is left out) and the undefined picture";
    double alpha = 0.5 * (128 / 255.0);
    // x stretched 10 times, y 5 times; the box's corner at (450, 700).
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Rect);
    EXPECT_DOUBLE_EQ(items[0].x, 450);
    EXPECT_DOUBLE_EQ(items[0].y, 700);
    EXPECT_DOUBLE_EQ(items[0].w, 100);
    EXPECT_DOUBLE_EQ(items[0].h, 100);
    EXPECT_DOUBLE_EQ(items[0].radius, 10) << "by the smaller stretch";
    EXPECT_DOUBLE_EQ(items[0].strokeWidth, 5);
    EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(items[0].stroke, (Color{0, 1, 0, 1})) << "tint: the image's colour, its alpha in the opacity";
    EXPECT_NEAR(items[0].opacity, alpha, 1e-9);
    EXPECT_EQ(items[1].kind, DrawItem::Kind::Polygon);
    EXPECT_EQ(items[1].points, (std::vector<float>{450, 700, 550, 700, 500, 750}));
    EXPECT_NEAR(items[1].opacity, alpha * 0.5, 1e-9);
    EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);
    EXPECT_EQ(items[2].text, "開");
    EXPECT_DOUBLE_EQ(items[2].size, 25);
    EXPECT_EQ(items[3].kind, DrawItem::Kind::Ellipse) << "a used picture in its box";
    EXPECT_DOUBLE_EQ(items[3].x, 500);
    EXPECT_DOUBLE_EQ(items[3].y, 725);
    EXPECT_DOUBLE_EQ(items[3].w, 50);
    EXPECT_DOUBLE_EQ(items[3].h, 25);
    EXPECT_EQ(items[4].kind, DrawItem::Kind::Image);
    EXPECT_EQ(items[4].picture, "undefined");
    EXPECT_EQ(items[0].object, obj("/g/b"));
    ASSERT_EQ(engine->drawList().hits.size(), 1u) << "the picture's image still takes taps as one rect";
    EXPECT_EQ(engine->drawList().hits[0].object, obj("/g/b"));
}

TEST_F(Drawing, AFadedOutPictureDrawsNothing) {
    files.files["manifest.json"] =
        R"({"scenes": {"S": "s.json"}, "templates": ["templates.json"], "pictures": ["pics.json"]})";
    files.files["pics.json"] = R"({"pictures": {"p": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "fill": "#000000"}]}}})";
    ASSERT_TRUE(load(R"([{"name": "a", "rect": [0, 0, 10, 10], "image": {"picture": "p", "color": "#ffffff00"}}])"));
    EXPECT_TRUE(engine->drawList().items.empty());
    obj("/a")->setColor(Color{1, 1, 1, 1});
    EXPECT_EQ(engine->drawList().items.size(), 1u);
}
