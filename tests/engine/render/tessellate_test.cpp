/*
 * Checks the shapes turned into triangles and outlines by measuring areas, so the tests hold
 * however a shape is cut up. Points are flat lists of x and y, and a triangle is six numbers in a
 * row. Counts are checked too, since overlaps and gaps could cancel out in a sum.
 */
#include "engine/render/tessellate.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bm;

namespace {
// Sums the cross products of neighbouring corners, with the last joined to the first. The sign
// depends on the direction of the outline, so abs makes both directions equal.
double polygonArea(const std::vector<float>& p) {
    double a = 0;
    std::size_t n = p.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        a += double(p[2 * i]) * p[2 * j + 1] - double(p[2 * j]) * p[2 * i + 1];
    }
    return std::abs(a) / 2;
}
double trianglesArea(const std::vector<float>& t) {
    double a = 0;
    for (std::size_t i = 0; i + 5 < t.size(); i += 6)
        a += polygonArea({t.begin() + long(i), t.begin() + long(i) + 6});
    return a;
}
} // namespace

TEST(Tessellate, PolygonFillsCoverExactlyThePolygon) {
    struct Case {
        const char* name;
        std::vector<float> points;
    } cases[] = {
        {"triangle", {0, 0, 10, 0, 0, 10}},
        {"square, clockwise on screen", {0, 0, 10, 0, 10, 10, 0, 10}},
        {"square, the other way round", {0, 0, 0, 10, 10, 10, 10, 0}},
        {"concave L", {0, 0, 20, 0, 20, 5, 5, 5, 5, 20, 0, 20}},
        {"concave arrow", {0, 0, 10, 5, 0, 10, 4, 5}},
    };
    for (const Case& c : cases) {
        auto tri = fillPolygon(c.points);
        // A polygon of n corners takes n - 2 triangles: the L has 6 corners, so 4 triangles and 24
        // numbers.
        EXPECT_EQ(tri.size(), (c.points.size() / 2 - 2) * 6) << c.name;
        EXPECT_NEAR(trianglesArea(tri), polygonArea(c.points), 1e-3) << c.name;
    }
}

TEST(Tessellate, RoundRectsAndEllipsesKeepTheirArea) {
    auto rect = roundRectPoints(0, 0, 100, 50, 0, 1);
    EXPECT_EQ(rect.size(), 8u);
    EXPECT_NEAR(polygonArea(rect), 5000, 1e-3);
    const double pi = 3.14159265358979;
    auto rounded = roundRectPoints(0, 0, 100, 50, 10, 4);
    EXPECT_NEAR(polygonArea(rounded), 5000 - (4 - pi) * 100, 5) << "corners cut by quarter circles";
    auto ellipse = ellipsePoints(0, 0, 200, 100, 2);
    EXPECT_NEAR(polygonArea(ellipse), pi * 100 * 50, pi * 100 * 50 * 0.01);
    auto tiny = roundRectPoints(0, 0, 10, 4, 50, 1);
    // The radius of 50 becomes 2, half the height, so the corners take off (4 - pi) * 2 * 2, about
    // 3.4 of 40.
    EXPECT_NEAR(polygonArea(tiny), 40 - (4 - pi) * 4, 1)
        << "a radius beyond half the side is cut to it";
}

TEST(Tessellate, LinesAreAsWideAsAsked) {
    auto straight = strokeLine({0, 0, 100, 0}, 6, false);
    EXPECT_NEAR(trianglesArea(straight), 600, 1e-3);
    auto closed = strokeLine({0, 0, 10, 0, 10, 10}, 0.5f, true);
    // Closing adds the segment back to the start. Each one is two triangles, 12 numbers.
    EXPECT_EQ(closed.size(), 3u * 12) << "three segments, no joints for hairlines";
    EXPECT_TRUE(strokeLine({0, 0}, 4, false).empty());
    EXPECT_TRUE(strokeLine({0, 0, 5, 5}, 0, false).empty());
}
