/*
 * Checks how a scene's object tree becomes a flat list of items to draw and targets to tap. Tests
 * load a scene written as JSON, then read the engine's own list, or call buildDrawList with a list
 * of their own where buffer reuse, a separate picture library or kept boxes matter. Texts, break
 * points and polygon points lie in arrays beside the items, so they are read through the list that
 * owns the item. Expected positions rest on a screen centred at (500, 750) and rects placed by
 * their centres. Picture files must be in place before the scene is loaded.
 */
#include "engine/render/line_breaks.h"
#include "engine/render/picture.h"
#include "tests/engine/EngineFixture.h"

#include <functional>
#include <random>
#include <tuple>

using namespace bm;
using namespace bm::test;

using Drawing = EngineFixture;

// The caller's counter carries the state: drawListChanged compares it with the engine's and brings
// it up to date, so asking twice in a row gives true, then false. Starting from 0 makes the first
// list count as a change.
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
    EXPECT_EQ(engine->drawList().picture(engine->drawList().items.at(0)), "q");
}

// The overlay canvas comes first in the tree and has the lower order, yet its item is drawn last,
// since the mode is compared before the order.
TEST_F(Drawing, OverlayCanvasesDrawOverCameraCanvasesAndOffScreenObjectsAreLeftOut) {
    ASSERT_TRUE(load(R"([
      {"name": "top", "canvas": {"mode": "overlay", "order": 0}, "children": [
        {"name": "t", "rect": [0, 0, 10, 10], "image": {"picture": "top"}}]},
      {"name": "room", "canvas": {"mode": "camera", "order": 5}, "children": [
        {"name": "r", "rect": [0, 0, 10, 10], "image": {"picture": "room"}},
        {"name": "off", "rect": [5000, 0, 10, 10], "image": {"picture": "off"}}]}
    ])"));
    const DrawList& list = engine->drawList();
    const auto& items = list.items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(list.picture(items[0]), "room");
    EXPECT_EQ(list.picture(items[1]), "top");
    // A 10 by 10 rect centred at (500, 750) has its corner at (500 - 5, 750 - 5). The object left
    // out has its corner at x 5495.
    EXPECT_DOUBLE_EQ(items[0].x, 495);
    EXPECT_DOUBLE_EQ(items[0].y, 745);
}

TEST_F(Drawing, GroupOpacityMultipliesDownTheTree) {
    ASSERT_TRUE(load(R"([{"name": "g", "opacity": 0.5, "children": [
        {"name": "h", "opacity": 0.5, "children": [{"name": "i", "rect": [0, 0, 10, 10], "image": {}}]}]}])"));
    // 0.5 of the group times 0.5 of the child. The image names no picture and still gives an item.
    EXPECT_DOUBLE_EQ(engine->drawList().items.at(0).opacity, 0.25);
}

TEST_F(Drawing, DefinedPicturesBecomeTheirShapesStretchedOntoTheImage) {
    // The manifest is replaced before the load, because it is what names the picture file whose
    // shapes the list is to use.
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
    const DrawList& list = engine->drawList();
    const auto& items = list.items;
    // An undefined picture is no error: it stays one Image item carrying its name, which the front
    // end can still act on.
    ASSERT_EQ(items.size(), 5u)
        << "four shapes (the one without paint is left out) and the undefined picture";
    // The group's 0.5 times the image's own alpha, 0x80 of 255, gives about 0.251. The polygon's
    // own opacity halves that again to about 0.125.
    double alpha = 0.5 * (128 / 255.0);
    // x stretched 10 times, y 5 times; the box's corner at (450, 700).
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Rect);
    EXPECT_DOUBLE_EQ(items[0].x, 450);
    EXPECT_DOUBLE_EQ(items[0].y, 700);
    EXPECT_DOUBLE_EQ(items[0].w, 100);
    EXPECT_DOUBLE_EQ(items[0].h, 100);
    // Lengths that belong to neither axis take the smaller of the stretches 10 and 5: radius 2
    // becomes 10, stroke width 1 becomes 5 and text size 5 becomes 25.
    EXPECT_DOUBLE_EQ(items[0].radius, 10) << "by the smaller stretch";
    EXPECT_DOUBLE_EQ(items[0].strokeWidth, 5);
    EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(items[0].stroke, (Color{0, 1, 0, 1}))
        << "tint: the image's colour, its alpha in the opacity";
    EXPECT_FLOAT_EQ(items[0].opacity, static_cast<float>(alpha));
    EXPECT_EQ(items[1].kind, DrawItem::Kind::Polygon);
    // Points are stored placed on the screen, as x, y pairs: the tip (5, 10) lands at (450 + 5 *
    // 10, 700 + 10 * 5), that is (500, 750).
    EXPECT_EQ(std::vector<float>(list.pointsOf(items[1]).begin(), list.pointsOf(items[1]).end()),
              (std::vector<float>{450, 700, 550, 700, 500, 750}));
    EXPECT_FLOAT_EQ(items[1].opacity, static_cast<float>(alpha * 0.5));
    EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.text(items[2]), "開");
    EXPECT_TRUE(items[2].fit) << "a picture's text fits its box";
    EXPECT_EQ(items[2].align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(items[2].size, 25);
    EXPECT_EQ(items[3].kind, DrawItem::Kind::Ellipse) << "a used picture in its box";
    // The box [5, 5, 5, 5] starts at (450 + 50, 700 + 25) and measures 50 by 25, so the circle
    // inside it comes out as an ellipse.
    EXPECT_DOUBLE_EQ(items[3].x, 500);
    EXPECT_DOUBLE_EQ(items[3].y, 725);
    EXPECT_DOUBLE_EQ(items[3].w, 50);
    EXPECT_DOUBLE_EQ(items[3].h, 25);
    EXPECT_EQ(items[4].kind, DrawItem::Kind::Image);
    EXPECT_EQ(list.picture(items[4]), "undefined");
    // An item made from a picture's shape points to the object that holds the image, so it can be
    // traced back to the scene.
    EXPECT_EQ(items[0].object, obj("/g/b"));
    ASSERT_EQ(engine->drawList().hits.size(), 1u)
        << "the picture's image still takes taps as one rect";
    EXPECT_EQ(engine->drawList().hits[0].object, obj("/g/b"));
}

TEST_F(Drawing, AFadedOutPictureDrawsNothing) {
    files.files["manifest.json"] =
        R"({"scenes": {"S": "s.json"}, "templates": ["templates.json"], "pictures": ["pics.json"]})";
    files.files["pics.json"] =
        R"({"pictures": {"p": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "fill": "#000000"}]}}})";
    ASSERT_TRUE(load(
        R"([{"name": "a", "rect": [0, 0, 10, 10], "image": {"picture": "p", "color": "#ffffff00"}}])"));
    // The fill is opaque, but the image's alpha of 0 multiplies it away, and an item nobody could
    // see is not added. Setting the colour counts as a change, so the next drawList brings the
    // shape back.
    EXPECT_TRUE(engine->drawList().items.empty());
    obj("/a")->setColor(Color{1, 1, 1, 1});
    EXPECT_EQ(engine->drawList().items.size(), 1u);
}

// Both scenes are fresh from loading when they are drawn, so a count of changes kept by each scene
// alone could be equal for the two. The counter must still tell them apart, or the front end would
// go on showing the scene that was left.
TEST_F(Drawing, TheNextSceneIsDrawnEvenWhenItHasMadeAsFewChanges) {
    files.files["t.json"] =
        R"({"objects": [{"name": "b", "rect": [0, 0, 10, 10], "image": {"picture": "second"}}]})";
    ASSERT_TRUE(load(R"([{"name": "a", "rect": [0, 0, 10, 10], "image": {"picture": "first"}}])"));
    std::uint64_t seen = 0;
    EXPECT_TRUE(engine->drawListChanged(seen));
    EXPECT_EQ(engine->drawList().picture(engine->drawList().items.at(0)), "first");
    ASSERT_TRUE(engine->loadScene("T"));
    EXPECT_TRUE(engine->drawListChanged(seen)) << "a new scene is a change for the front end";
    ASSERT_EQ(engine->drawList().items.size(), 1u);
    EXPECT_EQ(engine->drawList().picture(engine->drawList().items[0]), "second");
    // The items must be rebuilt along with the scene, because they point to its objects.
    EXPECT_EQ(engine->drawList().items[0].object, obj("/b"));
    ASSERT_TRUE(engine->loadScene("S"));
    // Asked for without drawListChanged first, since drawList has to notice the new scene by
    // itself.
    EXPECT_EQ(engine->drawList().picture(engine->drawList().items.at(0)), "first");
}

namespace {
// Parses the text, adds its pictures and resolves the library, stopping at the first error.
// Resolving comes last because uses are turned into pointers there, which needs the pictures they
// name to be present. It may be called again on the same library to add more, as a later test
// does.
Status addPictures(PictureLibrary& lib, const std::string& text) {
    auto doc = parseJson(text, "pics.json");
    if (!doc) return doc.error();
    if (auto st = lib.addFile(*doc, "pics.json"); !st) return st;
    return lib.resolve();
}
} // namespace

TEST_F(Drawing, ItemsKeepTheirTextsBreakPointsAndFieldsInTheSideArrays) {
    ASSERT_TRUE(load(R"([
      {"name": "l", "rect": [0, 0, 400, 100], "text": {"text": "人気メニュー", "size": 40, "align": "right"}},
      {"name": "f", "rect": [0, -200, 400, 100], "input": {"text": "", "placeholder": "答え"}}])"));
    const DrawList& list = engine->drawList();
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& label = list.items[0];
    EXPECT_EQ(label.kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.text(label), "人気メニュー") << "layout never changes a label's text";
    EXPECT_EQ(label.align, TextAlign::Right);
    EXPECT_FALSE(label.fit) << "a label wraps and is never shrunk";
    // The break points are kept beside the untouched text and not written into it, so wrapping can
    // be decided when the text is drawn.
    const auto breaks = list.breaksOf(label);
    EXPECT_EQ(std::vector<std::uint32_t>(breaks.begin(), breaks.end()),
              lineBreakPoints("人気メニュー"));
    const DrawItem& field = list.items[1];
    EXPECT_EQ(field.kind, DrawItem::Kind::Input);
    EXPECT_EQ(list.text(field), "") << "the field's own text";
    EXPECT_EQ(list.placeholder(field), "答え") << "the placeholder in a field of its own";
    EXPECT_EQ(list.shownText(field), "答え") << "an empty field shows its placeholder";
    EXPECT_EQ(field.align, TextAlign::Left);
    // The texts are written straight into the components and the list is built by hand, so the
    // result does not depend on whether the engine counts such a write as a change.
    obj("/f")->input->text = "北";
    obj("/l")->text->text = "点心";
    DrawList again;
    buildDrawList(engine->scene()->root(), again);
    ASSERT_EQ(again.items.size(), 2u);
    EXPECT_EQ(again.text(again.items[0]), "点心");
    EXPECT_EQ(again.shownText(again.items[1]), "北");
    // Typing hides the placeholder but does not remove it: shownText picks the field's own text
    // once that is not empty.
    EXPECT_EQ(again.placeholder(again.items[1]), "答え");
}

// A field's text is dark, half its height but never more than a reading size, and marked
// where the text shown may break, so that a tall field's long text wraps inside it.
TEST_F(Drawing, AnInputFieldsTextReadsAndWrapsInsideIt) {
    ASSERT_TRUE(load(R"([
      {"name": "tall", "rect": [0, 0, 780, 420], "input": {"text": "", "placeholder": "どこで何が起きたか"}},
      {"name": "low", "rect": [0, -400, 400, 60], "input": {"text": "北", "placeholder": "答え"}}])"));
    const DrawList& list = engine->drawList();
    ASSERT_EQ(list.items.size(), 2u);
    struct Case {
        std::size_t item;
        double size;
        std::string shown;
    };
    // Half of the tall field's height is 210, which the limit cuts to kInputTextSize; half of the
    // low one's 60 is 30 and stays. The tall field is empty, so its break points must be those of
    // the placeholder, not of its own text.
    for (const Case& c : {Case{0, kInputTextSize, "どこで何が起きたか"}, Case{1, 30, "北"}}) {
        const DrawItem& d = list.items[c.item];
        EXPECT_DOUBLE_EQ(d.size, c.size) << c.shown;
        EXPECT_EQ(d.color, (Color{0, 0, 0, 1})) << c.shown;
        const auto breaks = list.breaksOf(d);
        EXPECT_EQ(std::vector<std::uint32_t>(breaks.begin(), breaks.end()), lineBreakPoints(c.shown))
            << c.shown;
    }
}

TEST_F(Drawing, ARebuildReusesTheBuffers) {
    ASSERT_TRUE(load(
        R"([{"name": "l", "rect": [0, 0, 400, 100], "text": {"text": "一二三四五六七八九十"}}])"));
    DrawList list;
    buildDrawList(engine->scene()->root(), list);
    // Taken after a first build, which may allocate. Equal addresses after three more builds show
    // that the arrays were emptied and filled again in place, with no new allocation for an
    // unchanged scene.
    const DrawItem* items = list.items.data();
    const char* chars = list.chars.data();
    const std::uint32_t* breaks = list.breaks.data();
    for (int i = 0; i < 3; ++i) buildDrawList(engine->scene()->root(), list);
    EXPECT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items.data(), items);
    EXPECT_EQ(list.chars.data(), chars);
    EXPECT_EQ(list.breaks.data(), breaks);
    EXPECT_EQ(list.text(list.items[0]), "一二三四五六七八九十")
        << "not appended to the last build's bytes";
}

TEST_F(Drawing, AnImagesPictureIsFoundAgainOnlyWhenTheLibraryChanges) {
    ASSERT_TRUE(load(R"([{"name": "a", "rect": [0, 0, 100, 100], "image": {"picture": "later"}}])"));
    PictureLibrary lib;
    ASSERT_TRUE(addPictures(lib, R"({"pictures": {"other": {"size": [1, 1], "shapes": []}}})"));
    DrawList list;
    // The library is passed in, so the test decides when a picture becomes known. The scene does
    // not change between this build and the next, only the library does, and a failed lookup
    // remembered with the image must not outlive that.
    buildDrawList(engine->scene()->root(), list, &lib);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Image) << "not defined yet: a plain rect";
    ASSERT_TRUE(addPictures(lib, R"({"pictures": {"later": {"size": [1, 1], "shapes": [
        {"rect": [0, 0, 1, 1], "fill": "#ff0000"}]}}})"));
    buildDrawList(engine->scene()->root(), list, &lib);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Rect) << "its pack is loaded now";
    // The other way a remembered lookup grows stale: the library stays the same but the image asks
    // for another name. A picture that is defined but has no shapes draws nothing, unlike an
    // undefined one.
    obj("/a")->setPicture("other");
    buildDrawList(engine->scene()->root(), list, &lib);
    EXPECT_TRUE(list.items.empty()) << "a new name is looked up: 'other' has no shapes";
}

TEST_F(Drawing, NestedUsesArePlacedAndFadedAsTheirBoxesSay) {
    PictureLibrary lib;
    ASSERT_TRUE(addPictures(lib, R"({"pictures": {
      "outer": {"size": [100, 100], "shapes": [{"use": "mid", "box": [50, 0, 50, 50], "opacity": 0.5}]},
      "mid": {"size": [10, 10], "shapes": [{"use": "dot", "box": [0, 5, 5, 5], "opacity": 0.5},
                                          {"line": [0, 0, 10, 10], "stroke": "#000000", "width": 2}]},
      "dot": {"size": [2, 2], "shapes": [{"rect": [0, 0, 2, 2], "fill": "#0000ff"}]}}})"));
    const Picture* outer = lib.find("outer");
    ASSERT_NE(outer, nullptr);
    // The outer picture keeps a single entry for its use; the shapes of mid and dot are not copied
    // into it but reached through the pointer when the list is built.
    ASSERT_EQ(outer->flat.size(), 1u) << "flattened when resolved";
    EXPECT_EQ(outer->flat[0].use, lib.find("mid")) << "a use by pointer, not by name";
    ASSERT_TRUE(load(R"([{"name": "a", "rect": [0, 0, 200, 200], "image": {"picture": "outer"}}])"));
    DrawList list;
    buildDrawList(engine->scene()->root(), list, &lib);
    ASSERT_EQ(list.items.size(), 2u);
    // The image spans 400..600 x 650..850, 2 units a unit; mid is 100x100 at (500, 650), 10 a
    // unit; dot is 50x50 at (500, 700).
    const DrawItem& dot = list.items[0];
    EXPECT_EQ(dot.kind, DrawItem::Kind::Rect);
    EXPECT_FLOAT_EQ(dot.x, 500);
    EXPECT_FLOAT_EQ(dot.y, 700);
    EXPECT_FLOAT_EQ(dot.w, 50);
    // The opacities of both uses multiply, 0.5 * 0.5. The line lies in mid itself, so only the
    // outer use fades it, to 0.5.
    EXPECT_FLOAT_EQ(dot.opacity, 0.25f);
    const DrawItem& line = list.items[1];
    EXPECT_EQ(line.kind, DrawItem::Kind::Polyline);
    EXPECT_FLOAT_EQ(line.opacity, 0.5f);
    // A width of 2 in mid, where a unit is 10 on the screen, gives 20; the outer picture's 2 to a
    // unit is already part of that 10.
    EXPECT_FLOAT_EQ(line.strokeWidth, 20) << "by the scale of its own frame";
    const auto pts = list.pointsOf(line);
    EXPECT_EQ(std::vector<float>(pts.begin(), pts.end()), (std::vector<float>{500, 650, 600, 750}));
}

// Items find their side data by its place in their own list's arrays, so insert has to bring the
// data over and adjust those places. Both lists hold text from the start of their arrays, so an
// item whose place was not adjusted would read the wrong characters.
TEST(DrawListSides, AnotherListsItemsAreInsertedWithTheirSideData) {
    DrawList list;
    list.addLabel("一");
    list.addLabel("二");
    DrawList more;
    more.addLabel("三四");
    DrawItem& shape = more.items.emplace_back();
    shape.kind = DrawItem::Kind::Polyline;
    const float pts[] = {1, 2, 3, 4};
    // The points go into the same list as the item, because pointsOf looks them up in the list it
    // is called on.
    shape.points = more.addPoints(pts);
    list.insert(1, more);
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.text(list.items[0]), "一");
    EXPECT_EQ(list.text(list.items[1]), "三四");
    EXPECT_EQ(std::vector<std::uint32_t>(list.breaksOf(list.items[1]).begin(),
                                         list.breaksOf(list.items[1]).end()),
              (std::vector<std::uint32_t>{3}));
    // The size counts floats, not points: two points make four.
    EXPECT_EQ(list.pointsOf(list.items[2]).size(), 4u);
    EXPECT_EQ(list.pointsOf(list.items[2])[3], 4);
    EXPECT_EQ(list.text(list.items[3]), "二");
}

TEST_F(Drawing, CanvasesDrawByModeThenOrderThenTreeOrder) {
    ASSERT_TRUE(load(R"([
      {"name": "o0", "canvas": {"mode": "overlay", "order": 0}, "children": [
        {"name": "a", "rect": [0, 0, 10, 10], "image": {"picture": "o0"}}]},
      {"name": "c2", "canvas": {"mode": "camera", "order": 2}, "children": [
        {"name": "b", "rect": [0, 0, 10, 10], "image": {"picture": "c2"}},
        {"name": "om", "canvas": {"mode": "overlay", "order": -3}, "children": [
          {"name": "c", "rect": [0, 0, 10, 10], "image": {"picture": "om"}}]},
        {"name": "d", "rect": [0, 0, 10, 10], "image": {"picture": "c2 again"}}]},
      {"name": "cm", "canvas": {"mode": "camera", "order": -1}, "children": [
        {"name": "e", "rect": [0, 0, 10, 10], "image": {"picture": "cm"}}]},
      {"name": "c2b", "canvas": {"mode": "camera", "order": 2}, "children": [
        {"name": "f", "rect": [0, 0, 10, 10], "image": {"picture": "c2b"}}]}])"));
    const DrawList& list = engine->drawList();
    std::vector<std::string> order;
    for (const DrawItem& d : list.items) order.emplace_back(list.picture(d));
    // The overlay canvas om sits inside c2 but leaves it and draws after the camera canvases,
    // while "c2 again" stays with c2 although it follows om in the tree. The two canvases of order
    // 2 keep their tree order, and om's -3 puts it before o0.
    EXPECT_EQ(order, (std::vector<std::string>{"cm", "c2", "c2 again", "c2b", "om", "o0"}));
}

namespace {
// The names are copied into strings of their own, so they stay usable after the list is built
// again. One name comes out per item, which lets equal results stand for equal item counts too.
std::vector<std::string> pictures(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& d : list.items) out.emplace_back(list.picture(d));
    return out;
}

// Forgets every box the draw list kept, so that the next build walks the whole tree.
void forgetBoxes(const SceneObject& o) {
    // The object is const but its kept box can still be changed, being a by-product of drawing.
    // The walk goes through hidden objects and all depths, so that no valid box is left further
    // down.
    o.drawBounds().valid = false;
    for (auto& c : o.children()) forgetBoxes(*c);
}
} // namespace

// Each change below first brings something of a view off the screen onto it, so that a box kept
// from the build before would leave it out.
TEST_F(Drawing, AViewOffTheScreenIsPassedOverButWhatItPlacesOnTheScreenIsDrawn) {
    ASSERT_TRUE(load(R"([{"name": "view", "rect": [3000, 0, 1000, 1500], "children": [
        {"name": "own", "rect": [0, 0, 10, 10], "image": {"picture": "own"}},
        {"name": "later", "shown": false, "rect": [-3000, 100, 10, 10], "image": {"picture": "later"}},
        {"name": "deep", "children": [{"name": "leaf", "rect": [0, 0, 10, 10], "image": {"picture": "leaf"}}]}]}])"));
    using Names = std::vector<std::string>;
    // Each check for an empty screen also builds the list, which leaves boxes behind for the next
    // change to make out of date. That is why every change is undone and checked before another is
    // tried.
    EXPECT_EQ(pictures(engine->drawList()), Names{});
    obj("/view/later")->setShown(true);
    EXPECT_EQ(pictures(engine->drawList()), (Names{"later"})) << "shown in a view off it";
    obj("/view/later")->setShown(false);
    EXPECT_EQ(pictures(engine->drawList()), Names{});
    obj("/view/deep/leaf")->setLocalPosition(-3000, -100);
    EXPECT_EQ(pictures(engine->drawList()), (Names{"leaf"})) << "moved onto it";
    obj("/view/deep/leaf")->setLocalPosition(0, 0);
    EXPECT_EQ(pictures(engine->drawList()), Names{}) << "moved off it";
    // At 6000 wide the rect reaches from 3000 - 3000 = 0 to 6000 about the screen's centre, so its
    // left end is on the screen though its position never changed.
    obj("/view/own")->setSize(6000, 10);
    EXPECT_EQ(pictures(engine->drawList()), (Names{"own"})) << "grown onto it";
    obj("/view/own")->setSize(10, 10);
    EXPECT_EQ(pictures(engine->drawList()), Names{});
    obj("/view/deep")->setLocalPosition(-3000, 0);
    EXPECT_EQ(pictures(engine->drawList()), (Names{"leaf"})) << "its holder moved onto it";
    obj("/view/deep")->setLocalPosition(0, 0);
    EXPECT_EQ(pictures(engine->drawList()), Names{});

    auto added = std::make_unique<SceneObject>(engine->scene(), "added");
    added->setLocalPosition(-3000, 200);
    added->setSize(10, 10);
    added->setPicture("added");
    // Everything is set before the object joins the tree, so adopting it is the only step that can
    // tell the view its box has grown. Ownership passes to the scene; from here on the object is
    // looked up by its path.
    engine->scene()->adopt(std::move(added), *obj("/view"));
    EXPECT_EQ(pictures(engine->drawList()), (Names{"added"})) << "a new child on it";
    engine->scene()->destroy(*obj("/view/added"));
    EXPECT_EQ(pictures(engine->drawList()), Names{}) << "the child destroyed";
    obj("/view")->setLocalPosition(0, 0);
    // The object "later" was hidden again above, so it stays out although its view is now on the
    // screen.
    EXPECT_EQ(pictures(engine->drawList()), (Names{"own", "leaf"})) << "the view on the screen";
}

// Random trees changed at random: each build with the boxes kept from the builds before draws
// exactly what a walk of the whole tree draws.
TEST_F(Drawing, KeptBoxesLeaveOutNothingThatAWalkOfTheWholeTreeDraws) {
    // The fixed seed repeats the same run with the same build, so the step number in a failure is
    // enough to find it again. The distribution is left to the standard library, so another one
    // may make other trees.
    std::mt19937 rng(17);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int made = 0;
    // Writes one object as JSON and calls itself for the children, down to depth 4. The running
    // number makes each name unique, and as the picture has the same name, a list of picture names
    // tells exactly which objects were drawn.
    std::function<std::string(int)> node = [&](int depth) {
        std::string name = "n" + std::to_string(made++);
        std::string s = "{\"name\": \"" + name + "\", \"rect\": [" +
                        std::to_string(pick(-4, 4) * 1000 + pick(-600, 600)) + ", " +
                        std::to_string(pick(-4, 4) * 1000 + pick(-900, 900)) + ", " +
                        std::to_string(pick(0, 3) * 400) + ", " + std::to_string(pick(0, 3) * 500) +
                        "], \"image\": {\"picture\": \"" + name +
                        "\", \"taps\": " + (pick(0, 3) == 0 ? "true" : "false") + "}";
        if (pick(0, 5) == 0) s += ", \"shown\": false";
        if (pick(0, 7) == 0)
            s += std::string(", \"canvas\": {\"mode\": \"") + (pick(0, 1) ? "overlay" : "camera") +
                 "\", \"order\": " + std::to_string(pick(-2, 2)) + "}";
        if (depth < 4) {
            s += ", \"children\": [";
            for (int i = 0, n = pick(0, 4); i < n; ++i) s += (i ? ", " : "") + node(depth + 1);
            s += "]";
        }
        return s + "}";
    };
    std::string objects = "[";
    for (int i = 0; i < 8; ++i) objects += (i ? ", " : "") + node(0);
    ASSERT_TRUE(load(objects + "]"));

    SceneObject& root = engine->scene()->root();
    std::vector<SceneObject*> all;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        // The root is left out, so that no step moves, hides or destroys it.
        if (&o != &root) all.push_back(&o);
        for (auto& c : o.children()) collect(*c);
    };
    DrawList kept, fresh;
    std::size_t drawn = 0, steps = 0;
    for (int step = 0; step < 400; ++step) {
        // Collected again at each step, because the step before may have added or destroyed
        // objects and old pointers would no longer hold.
        all.clear();
        collect(root);
        ASSERT_FALSE(all.empty());
        SceneObject& o = *all[static_cast<std::size_t>(pick(0, static_cast<int>(all.size()) - 1))];
        switch (pick(0, 5)) {
        case 0:
            o.setLocalPosition(o.rect().x + pick(-3, 3) * 700, o.rect().y + pick(-3, 3) * 700);
            break;
        case 1: o.setWorldPosition(pick(-400, 400), pick(-600, 600)); break; // onto the screen
        // A height of 9000 lets an object far away still reach across the screen; a size of 0
        // makes it vanish.
        case 2: o.setSize(pick(0, 4) * 300, pick(0, 1) ? pick(0, 4) * 300 : 9000); break;
        case 3: o.setShown(!o.shown()); break;
        case 4: {
            auto c = std::make_unique<SceneObject>(engine->scene(), "m" + std::to_string(step));
            c->setLocalPosition(pick(-4, 4) * 800, pick(-4, 4) * 800);
            c->setSize(300, 300);
            c->setPicture("m" + std::to_string(step));
            engine->scene()->adopt(std::move(c), o);
            break;
        }
        case 5:
            // Trees of 20 objects or fewer are not cut down further, so there is something left to
            // change. The step then changes nothing, and the two builds are still compared.
            if (all.size() > 20) engine->scene()->destroy(o);
            break;
        }
        // The order matters. The first build relies on the boxes that the step before left, with
        // only this step's change in between; then they are forgotten, so that the second build
        // walks everything. That second build also leaves the boxes which the next step starts
        // from.
        buildDrawList(root, kept);
        forgetBoxes(root);
        buildDrawList(root, fresh);
        ASSERT_EQ(pictures(kept), pictures(fresh)) << "step " << step;
        // Sizes are asserted, not just expected, because the loops below index both lists by the
        // length of one.
        ASSERT_EQ(kept.hits.size(), fresh.hits.size()) << "step " << step;
        for (std::size_t i = 0; i < kept.hits.size(); ++i) {
            EXPECT_EQ(kept.hits[i].object, fresh.hits[i].object);
            EXPECT_EQ(kept.hits[i].x, fresh.hits[i].x);
            EXPECT_EQ(kept.hits[i].y, fresh.hits[i].y);
        }
        for (std::size_t i = 0; i < kept.items.size(); ++i) {
            EXPECT_EQ(kept.items[i].x, fresh.items[i].x);
            EXPECT_EQ(kept.items[i].y, fresh.items[i].y);
        }
        drawn += fresh.items.size();
        // Adds 1 for a step that drew fewer items than there were objects. Without this count and
        // the one above, the comparison could pass on trees that draw nothing or that leave
        // nothing to pass over.
        steps += fresh.items.size() < all.size();
    }
    EXPECT_GT(drawn, 400u) << "the trees draw something";
    EXPECT_GT(steps, 300u) << "and leave most out";
}

// Random nests of canvases: the items and the tap targets come in the order of their canvases'
// keys (camera before over everything, then by order, then tree order), within one in tree order.
TEST_F(Drawing, NestedCanvasesOfAnyOrderDrawAsTheirKeysSay) {
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 20; ++round) {
        int made = 0, canvases = 0;
        // Each drawn name with its canvas's key: (over everything, order, canvas in tree order).
        std::vector<std::pair<std::tuple<int, int, int>, std::string>> expected;
        // Builds the JSON and the expected order together. The key is passed by value, so a canvas
        // changes it for its own subtree but not for its siblings, and an object without a canvas
        // takes the key of the nearest one above it.
        std::function<std::string(int, std::tuple<int, int, int>)> node =
            [&](int depth, std::tuple<int, int, int> key) {
                std::string name = "n" + std::to_string(made++);
                // All rects are the same and lie at the screen's centre, so nothing is left out
                // and only the order is tested.
                std::string s = "{\"name\": \"" + name +
                                "\", \"rect\": [0, 0, 10, 10], \"image\": {\"picture\": \"" + name +
                                "\", \"taps\": true}";
                if (pick(0, 2) == 0) {
                    int overlay = pick(0, 1), order = pick(-2, 2);
                    // Canvases are numbered from 1 as they are met, parents before children, which
                    // is tree order. Objects outside any canvas keep (0, 0, 0) and so come after
                    // camera canvases of order -1 but before those of order 0.
                    key = {overlay, order, ++canvases};
                    s += std::string(", \"canvas\": {\"mode\": \"") +
                         (overlay ? "overlay" : "camera") +
                         "\", \"order\": " + std::to_string(order) + "}";
                }
                expected.emplace_back(key, name);
                if (depth < 3) {
                    s += ", \"children\": [";
                    for (int i = 0, n = pick(0, 3); i < n; ++i)
                        s += (i ? ", " : "") + node(depth + 1, key);
                    s += "]";
                }
                return s + "}";
            };
        std::string objects = "[";
        for (int i = 0; i < 4; ++i) objects += (i ? ", " : "") + node(0, {0, 0, 0});
        ASSERT_TRUE(load(objects + "]"));
        // Tuples compare from left to right, for example (0, -1, 3) < (0, 0, 0) < (0, 0, 2) < (1,
        // -2, 1). The sort must be stable, because objects of one canvas have equal keys and must
        // keep the tree order they were added in.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        for (auto& e : expected) names.push_back(e.second);
        const DrawList& list = engine->drawList();
        EXPECT_EQ(pictures(list), names) << "round " << round;
        // Every image takes taps, so the targets must follow the same order as the items;
        // otherwise a tap could go to something drawn underneath.
        std::vector<std::string> hits;
        for (const HitTarget& h : list.hits) hits.push_back(h.object->name());
        EXPECT_EQ(hits, names) << "round " << round;
    }
}

// A polygon's or a line's box is that of its placed points, drawn directly or through uses.
TEST_F(Drawing, APolygonsBoxIsThatOfItsPlacedPoints) {
    files.files["manifest.json"] =
        R"({"scenes": {"S": "s.json"}, "templates": ["templates.json"], "pictures": ["pics.json"]})";
    // The sizes do not divide evenly, so that rounding would show. In neither shape does the first
    // point hold all the extremes, so a box begun at it has to grow.
    files.files["pics.json"] = R"({"pictures": {
      "outer": {"size": [7, 3], "shapes": [
        {"poly": [5, 2, 0.5, 2.75, 6.25, 0.125, 3, 1], "fill": "#ff0000"},
        {"use": "inner", "box": [1.5, 0.25, 3.5, 2.5]}]},
      "inner": {"size": [3, 9], "shapes": [
        {"line": [2.5, 8, 0.25, 1, 3, 4.5], "stroke": "#000000", "width": 1}]}}})";
    ASSERT_TRUE(
        load(R"([{"name": "p", "rect": [13.7, -41.3, 333, 177], "image": {"picture": "outer"}}])"));
    const DrawList& list = engine->drawList();
    ASSERT_EQ(list.items.size(), 2u);
    for (const DrawItem& d : list.items) {
        auto pts = list.pointsOf(d);
        // Two floats to a point: the polygon has four points, the line three.
        ASSERT_EQ(pts.size(), d.kind == DrawItem::Kind::Polygon ? 8u : 6u);
        float minX = pts[0], maxX = pts[0], minY = pts[1], maxY = pts[1];
        for (std::size_t i = 0; i < pts.size(); i += 2) {
            minX = std::min(minX, pts[i]), maxX = std::max(maxX, pts[i]);
            minY = std::min(minY, pts[i + 1]), maxY = std::max(maxY, pts[i + 1]);
        }
        // The corner must equal the smallest placed coordinate exactly. The far side is a sum of
        // corner and size and may be rounded, hence the looser check. For the polygon the width is
        // (6.25 - 0.5) * 333 / 7, about 273.5, and the height (2.75 - 0.125) * 177 / 3, about
        // 154.9.
        EXPECT_EQ(d.x, minX);
        EXPECT_EQ(d.y, minY);
        EXPECT_FLOAT_EQ(d.x + d.w, maxX);
        EXPECT_FLOAT_EQ(d.y + d.h, maxY);
        EXPECT_GT(d.w, 0);
        EXPECT_GT(d.h, 0);
    }
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Polyline);
}
