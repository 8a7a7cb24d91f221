// What the page receives for texts: a label's break points marked, a picture's text to fit.
#include "platform/web/WebCanvas.h"

#include "tests/web/FakeBridge.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(WebCanvas, ALabelGoesWithItsBreakPointsMarkedAndAPicturesTextToFit) {
    DrawList list;
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = "人気メニュー";
    label.breaks = {3, 6, 9};
    DrawItem sign = label;
    sign.breaks.clear();
    sign.fit = true;
    list.items = {label, sign};
    test::pageCalls().clear();
    web::sendDrawList(list);
    auto& items = test::pageCalls().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "人\x1f気\x1fメ\x1fニュー");
    EXPECT_FALSE(items[0].fit);
    EXPECT_EQ(items[1].text, "人気メニュー");
    EXPECT_TRUE(items[1].fit);
}
