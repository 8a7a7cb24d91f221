/*
 * Builds outlines and triangles as flat lists of coordinates, x then y. Rounded rects and ellipses
 * become outline points through a shared arc helper, with more segments the larger the curve is in
 * pixels. Such outlines, like other point lists, can then be filled by cutting off corners or
 * stroked with a quad for each segment. The functions share no state, and input too small to draw
 * gives an empty list from the fill and the stroke.
 */
#include "engine/render/tessellate.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
constexpr float kPi = 3.14159265358979f;

// Enough segments for a curve of that radius to look round at that scale.
int segmentsFor(float radius, float pixelsPerUnit) {
    float px = radius * pixelsPerUnit;
    // Grows with the square root of the radius in pixels: 16 pixels give 4 * 2.5 = 10 segments.
    // The limits keep tiny curves at 3 and huge ones at 64.
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(px, 0.0f)) * 2.5f)), 3, 64);
}

void arc(std::vector<float>& out, float cx, float cy, float rx, float ry, float from, float to,
         int n) {
    // Both ends are included, so n segments give n + 1 points; n must be above 0, as it divides
    // the angle.
    for (int i = 0; i <= n; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(cx + rx * std::cos(a));
        out.push_back(cy + ry * std::sin(a));
    }
}

float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    // Twice the signed area of the triangle a, b, c: the sign tells which way the corner at b
    // turns, and 0 means the three lie on one line.
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Works for either winding, as it only asks that the signs do not mix. A point on an edge counts
// as inside.
bool inside(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    float d1 = cross(ax, ay, bx, by, px, py), d2 = cross(bx, by, cx, cy, px, py),
          d3 = cross(cx, cy, ax, ay, px, py);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}
} // namespace

std::vector<float> roundRectPoints(float x, float y, float w, float h, float radius,
                                   float pixelsPerUnit) {
    std::vector<float> out;
    // The radius is held to half the shorter side so that the corner arcs cannot cross: a 100 x 40
    // rect with radius 30 gets 20.
    float r = std::min({radius, w / 2, h / 2});
    if (r <= 0) return {x, y, x + w, y, x + w, y + h, x, y + h};
    int n = segmentsFor(r, pixelsPerUnit) / 2 + 1;
    // With y pointing down, -kPi / 2 is the top, so the four arcs run clockwise from the top
    // right. The straight sides come from joining the end of one arc to the start of the next.
    arc(out, x + w - r, y + r, r, r, -kPi / 2, 0, n);
    arc(out, x + w - r, y + h - r, r, r, 0, kPi / 2, n);
    arc(out, x + r, y + h - r, r, r, kPi / 2, kPi, n);
    arc(out, x + r, y + r, r, r, kPi, 3 * kPi / 2, n);
    return out;
}

std::vector<float> ellipsePoints(float x, float y, float w, float h, float pixelsPerUnit) {
    std::vector<float> out;
    int n = segmentsFor(std::max(w, h) / 2, pixelsPerUnit) * 2;
    // Stops one step short of the full turn, since the outline closes on its first point and would
    // otherwise hold it twice. For n = 20 that is 19 steps, up to 342 degrees.
    arc(out, x + w / 2, y + h / 2, w / 2, h / 2, 0, 2 * kPi * (1 - 1.0f / static_cast<float>(n)),
        n - 1);
    return out;
}

std::vector<float> fillPolygon(const std::vector<float>& pts) {
    std::vector<float> tri;
    std::size_t n = pts.size() / 2;
    if (n < 3) return tri;
    // Corners are removed from this index list while the points stay as they are; X and Y take a
    // position in the list, not a point number.
    std::vector<std::size_t> idx(n);
    for (std::size_t i = 0; i < n; ++i) idx[i] = i;
    // Orientation by the signed area, so that ears are the corners that turn the same way.
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        area += pts[2 * i] * pts[2 * j + 1] - pts[2 * j] * pts[2 * i + 1];
    }
    float sign = area >= 0 ? 1.0f : -1.0f;
    auto X = [&](std::size_t k) { return pts[2 * idx[k]]; };
    auto Y = [&](std::size_t k) { return pts[2 * idx[k] + 1]; };
    std::size_t guard = 0;
    // Each pass removes one corner or leaves the loop, so a simple polygon is done well before the
    // guard's limit.
    while (idx.size() > 3 && guard < n * n + 8) {
        ++guard;
        bool clipped = false;
        std::size_t m = idx.size();
        for (std::size_t i = 0; i < m; ++i) {
            std::size_t a = (i + m - 1) % m, b = i, c = (i + 1) % m;
            if (cross(X(a), Y(a), X(b), Y(b), X(c), Y(c)) * sign <= 0) continue; // reflex or flat
            bool empty = true;
            for (std::size_t k = 0; k < m && empty; ++k) {
                if (k == a || k == b || k == c) continue;
                // Another corner inside the triangle means that cutting here would fill space
                // outside the polygon.
                if (inside(X(k), Y(k), X(a), Y(a), X(b), Y(b), X(c), Y(c))) empty = false;
            }
            if (!empty) continue;
            // Must come before the erase, after which the same positions would name other corners.
            tri.insert(tri.end(), {X(a), Y(a), X(b), Y(b), X(c), Y(c)});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(b));
            clipped = true;
            break;
        }
        // A polygon that crosses itself has no ear left: the rest is filled as a fan.
        if (!clipped) break;
    }
    // Normally three corners are left and this adds the last triangle, so a square gives one ear
    // and this one.
    for (std::size_t i = 1; i + 1 < idx.size(); ++i)
        tri.insert(tri.end(), {X(0), Y(0), X(i), Y(i), X(i + 1), Y(i + 1)});
    return tri;
}

std::vector<float> strokeLine(const std::vector<float>& pts, float width, bool closed) {
    std::vector<float> tri;
    std::size_t n = pts.size() / 2;
    if (n < 2 || width <= 0) return tri;
    float hw = width / 2;
    // A closed line has one more segment, from the last point back to the first, which the modulo
    // below provides.
    std::size_t segs = closed ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        std::size_t j = (i + 1) % n;
        float ax = pts[2 * i], ay = pts[2 * i + 1], bx = pts[2 * j], by = pts[2 * j + 1];
        float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
        // Two equal points in a row have no direction, and the division by the length below would
        // fail.
        if (len <= 0) continue;
        // The normal, scaled to half the width. A line from (0, 0) to (10, 0) of width 4 gives (0,
        // 2), so the quad spans y from -2 to 2.
        float nx = -dy / len * hw, ny = dx / len * hw;
        tri.insert(tri.end(), {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny});
        tri.insert(tri.end(), {ax + nx, ay + ny, bx - nx, by - ny, ax - nx, ay - ny});
    }
    // Round joints, so that corners of thick lines have no notches.
    if (hw > 0.75f) {
        for (std::size_t i = 0; i < n; ++i) {
            // The ends of an open line get no disc, so they stay flat and the line does not grow
            // longer.
            if (!closed && (i == 0 || i == n - 1)) continue;
            float cx = pts[2 * i], cy = pts[2 * i + 1];
            const int k = 8;
            // The joint is a disc of eight triangles around the point, as wide as the line.
            for (int s = 0; s < k; ++s) {
                float a0 = 2 * kPi * static_cast<float>(s) / k,
                      a1 = 2 * kPi * static_cast<float>(s + 1) / k;
                tri.insert(tri.end(), {cx, cy, cx + hw * std::cos(a0), cy + hw * std::sin(a0),
                                       cx + hw * std::cos(a1), cy + hw * std::sin(a1)});
            }
        }
    }
    return tri;
}

} // namespace bm
