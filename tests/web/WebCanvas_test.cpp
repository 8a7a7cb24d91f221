// What the page receives: one frame per list, each item's numbers with its texts, break points
// and points in the side arrays, exactly as the list holds them.
#include "platform/web/WebCanvas.h"

#include "tests/web/FakeBridge.h"

#include <gtest/gtest.h>

using namespace bm;

// Puts the same text in twice, once through addLabel and once as an item filled in by hand with
// addChars. Only the first gets break points; the second is marked to fit and must arrive with
// none.
TEST(WebCanvas, ALabelGoesWithItsBreakPointsAndAPicturesTextToFit) {
    DrawList list;
    DrawItem& label = list.addLabel("人気メニュー");
    label.align = TextAlign::Left;
    DrawItem& sign = list.items.emplace_back();
    sign.kind = DrawItem::Kind::Text;
    sign.text = list.addChars("人気メニュー");
    sign.fit = true;
    test::pageCalls().clear();
    web::sendDrawList(list);
    auto& items = test::pageCalls().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(test::pageCalls().drawLists, 1) << "one call for the whole frame";
    EXPECT_EQ(items[0].text, "人気メニュー") << "the text as the game holds it";
    // Break points are byte offsets, and each of these characters takes 3 bytes in UTF-8. So 3, 6
    // and 9 allow a break before 気, メ and ニ; 12 and 15, before the small ュ and the ー, are left
    // out.
    EXPECT_EQ(items[0].breaks, (std::vector<std::uint32_t>{3, 6, 9})) << "no line begins with ー";
    EXPECT_FALSE(items[0].fit);
    EXPECT_EQ(items[1].text, "人気メニュー");
    EXPECT_TRUE(items[1].breaks.empty());
    EXPECT_TRUE(items[1].fit);
}

TEST(WebCanvas, EachItemIsOneStrideOfNumbersWithItsSpans) {
    DrawList list;
    DrawItem& shape = list.items.emplace_back();
    shape.kind = DrawItem::Kind::Polygon;
    shape.x = 10, shape.y = 20, shape.w = 30, shape.h = 40;
    shape.color = Rgba{0.25f, 0.5f, 0.75f, 1};
    shape.opacity = 0.5f;
    // Three x, y pairs, hence the count of 6 checked below: the span counts floats, not points.
    const float pts[] = {10, 20, 40, 20, 25, 60};
    shape.points = list.addPoints(pts);
    DrawItem& field = list.items.emplace_back();
    field.kind = DrawItem::Kind::Input;
    field.text = list.addChars("");
    field.placeholder = list.addChars("答え");
    field.align = TextAlign::Right;
    std::vector<double> frame;
    // Packs without sending, so the raw numbers can be checked by their place: item i starts at i
    // * kFrameStride.
    web::packFrame(list, frame);
    ASSERT_EQ(frame.size(), 2u * web::kFrameStride);
    EXPECT_EQ(frame[0], static_cast<double>(DrawItem::Kind::Polygon));
    EXPECT_EQ(frame[1], 10);
    EXPECT_EQ(frame[4], 40);
    EXPECT_EQ(frame[6], 0.5) << "fill green";
    EXPECT_EQ(frame[9], 0.5) << "opacity";
    EXPECT_EQ(frame[28], 0) << "points from the start";
    EXPECT_EQ(frame[29], 6) << "three points";
    const double* f = frame.data() + web::kFrameStride;
    EXPECT_EQ(f[0], static_cast<double>(DrawItem::Kind::Input));
    EXPECT_EQ(f[17], static_cast<double>(TextAlign::Right));
    EXPECT_EQ(f[21], 0) << "the field's own text is empty";
    // The placeholder's span is in bytes as well: 答え has a length of 6, not 2.
    EXPECT_EQ(list.chars.substr(static_cast<std::size_t>(f[22]), static_cast<std::size_t>(f[23])),
              "答え");
}
