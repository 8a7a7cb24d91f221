// Which tap targets a finger can reach, and whether a thumb-sized part of one is free.
#include "engine/render/reachable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bm;

namespace {
// Boxes are listed in drawing order, the last on top, while the expected indices run the other
// way, from the top down. An index refers to the place in backToFront.
struct Case {
    std::string what;
    std::vector<HitTarget> backToFront; // object pointers are filled in by index
    std::vector<int> reachable;         // indices, topmost first
};

SceneObject* tag(int i) {
    return reinterpret_cast<SceneObject*>(static_cast<std::uintptr_t>(i + 1));
}
int index(const SceneObject* o) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(o)) - 1;
}
} // namespace

TEST(ReachableTargets, TopmostFirstAndOnlyWhereSomethingIsFree) {
    // Two covers from 0 to 100 and 100 to 200 hide a target 200 wide, though neither does alone.
    // The target at 900 is 300 wide, yet a cover from 900 to 1000 hides it, because its part
    // beyond 1000 is off the screen.
    const std::vector<Case> cases{
        {"one target", {{100, 100, 200, 200}}, {0}},
        {"topmost first", {{0, 0, 100, 100}, {500, 500, 100, 100}}, {1, 0}},
        {"wholly under a guard", {{100, 100, 50, 50}, {0, 0, 1000, 1500}}, {1}},
        {"partly under a higher target", {{100, 100, 200, 200}, {100, 100, 150, 200}}, {1, 0}},
        {"covered by two that meet", {{0, 0, 200, 100}, {0, 0, 100, 100}, {100, 0, 100, 100}}, {2, 1}},
        {"off the screen", {{1200, 0, 100, 100}, {-300, 0, 100, 100}}, {}},
        {"only its on-screen part counts", {{900, 0, 300, 100}, {900, 0, 100, 100}}, {1}},
        {"a higher target off the screen covers nothing", {{0, 0, 100, 100}, {-200, 0, 200, 100}}, {0}},
    };
    for (const Case& c : cases) {
        DrawList list;
        for (std::size_t i = 0; i < c.backToFront.size(); ++i) {
            list.hits.push_back(c.backToFront[i]);
            list.hits.back().object = tag(static_cast<int>(i));
        }
        std::vector<int> got;
        for (const ReachableTarget& t : reachableTargets(list)) got.push_back(index(t.hit->object));
        EXPECT_EQ(got, c.reachable) << c.what;
    }
}

TEST(ReachableTargets, FreePiecesAreWhatNoHigherTargetCovers) {
    DrawList list;
    list.hits = {{0, 0, 300, 300, tag(0)}, {100, 100, 100, 100, tag(1)}};
    auto r = reachableTargets(list);
    ASSERT_EQ(r.size(), 2u);
    // r[1] is the lower target, as the topmost comes first. Adding up areas works only if the
    // pieces do not overlap: 90000 - 10000 = 80000, however the rest is cut.
    double area = 0;
    for (const Box& b : r[1].free) area += b.w * b.h;
    EXPECT_DOUBLE_EQ(area, 300 * 300 - 100 * 100);
}

TEST(FreeSquare, FitsOnlyWhereNoCoverTouchesIt) {
    struct Sq {
        std::string what;
        Box area;
        std::vector<Box> covers;
        bool fits;
    };
    // The side asked for is 110. Covers up to 140 and from 250 leave exactly 110, which fits, but
    // from 150 only 100 is left. The strips leave gaps of 100, 100 and 60 each way.
    const std::vector<Sq> cases{
        {"big enough, nothing over it", {0, 0, 110, 110}, {}, true},
        {"too narrow", {0, 0, 109, 300}, {}, false},
        {"a cover in the middle leaves a free corner", {0, 0, 300, 300}, {{120, 120, 60, 60}}, true},
        {"covers leave only strips",
         {0, 0, 300, 300},
         {{0, 100, 300, 20}, {100, 0, 20, 300}, {0, 220, 300, 20}, {220, 0, 20, 300}},
         false},
        {"free between two covers", {0, 0, 400, 110}, {{0, 0, 140, 110}, {250, 0, 150, 110}}, true},
        {"not quite free between two covers",
         {0, 0, 400, 110},
         {{0, 0, 150, 110}, {250, 0, 150, 110}},
         false},
    };
    for (const Sq& c : cases) EXPECT_EQ(hasFreeSquare(c.area, c.covers, 110), c.fits) << c.what;
}
