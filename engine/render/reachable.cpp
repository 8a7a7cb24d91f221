/*
 * Works out where on the screen a tap can land on each target, and which button such a tap runs.
 * reachableTargets goes from the topmost target down and cuts the rects of those above out of each
 * one, leaving disjoint free pieces. The other functions answer separate questions about boxes and
 * the object tree and keep no state.
 */
#include "engine/render/reachable.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace bm {

bool overlaps(const Box& a, const Box& b) {
    // The comparisons are strict, so boxes that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Box screenBox(const SceneObject& o) {
    double wx, wy;
    o.worldPosition(wx, wy);
    const RectComp& r = o.rect();
    // World positions are centres measured from the middle of the screen with y up, so y is
    // negated and half the size taken off. An object of 100 x 50 at (0, 0) starts 50 left of the
    // middle and 25 above it.
    return {kScreenW / 2 + wx - r.w / 2, kScreenH / 2 - wy - r.h / 2, r.w, r.h};
}

bool inside(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

SceneObject* buttonRunBy(SceneObject* hit) {
    SceneObject* o = hit;
    while (o && !o->button) o = o->parent();
    // The nearest button ends the search even when it cannot run: the tap is not passed on to a
    // button further out.
    return o && o->button->interactable && !o->button->bindings.empty() ? o : nullptr;
}

namespace {
// The pieces of `a` outside `cut` (up to four disjoint boxes).
void subtract(const Box& a, const Box& cut, std::vector<Box>& out) {
    if (!overlaps(a, cut)) {
        out.push_back(a);
        return;
    }
    // The pieces above and below take the full width, and those at the sides only the rows
    // between, so none overlap. Cutting (4, 4, 2, 2) from (0, 0, 10, 10) leaves two of 10 x 4 and
    // two of 4 x 2.
    double top = std::max(a.y, cut.y), bottom = std::min(a.y + a.h, cut.y + cut.h);
    if (cut.y > a.y) out.push_back({a.x, a.y, a.w, cut.y - a.y});
    if (cut.y + cut.h < a.y + a.h)
        out.push_back({a.x, cut.y + cut.h, a.w, a.y + a.h - cut.y - cut.h});
    if (cut.x > a.x) out.push_back({a.x, top, cut.x - a.x, bottom - top});
    if (cut.x + cut.w < a.x + a.w)
        out.push_back({cut.x + cut.w, top, a.x + a.w - cut.x - cut.w, bottom - top});
}

Box onScreen(const HitTarget& h) {
    double x0 = std::max(0.0, h.x), y0 = std::max(0.0, h.y);
    double x1 = std::min(kScreenW, h.x + h.w), y1 = std::min(kScreenH, h.y + h.h);
    // A target wholly off the screen would get a negative size, so it is held at 0.
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}
} // namespace

std::vector<ReachableTarget> reachableTargets(const DrawList& list) {
    std::vector<ReachableTarget> out;
    std::vector<Box> higher;
    // Later hits lie above earlier ones, hence the walk from the end.
    for (auto it = list.hits.rbegin(); it != list.hits.rend(); ++it) {
        Box own = onScreen(*it);
        std::vector<Box> pieces;
        if (own.w > 0 && own.h > 0) pieces.push_back(own);
        for (const Box& c : higher) {
            if (pieces.empty()) break;
            std::vector<Box> next;
            for (const Box& p : pieces) subtract(p, c, next);
            pieces.swap(next);
        }
        // The result points into list.hits, so it is valid only while the list lives and its hits
        // are unchanged.
        if (!pieces.empty()) out.push_back({&*it, std::move(pieces)});
        // Added after its own turn, so that a target never covers itself.
        if (own.w > 0 && own.h > 0) higher.push_back(own);
    }
    return out;
}

bool hasFreeSquare(const Box& area, const std::vector<Box>& covers, double side) {
    if (area.w < side || area.h < side) return false;
    // A free square can slide left and up until it meets the area's edge or a cover's far
    // edge, so those are the only corners to try.
    std::vector<double> xs{area.x}, ys{area.y};
    for (const Box& c : covers) {
        xs.push_back(c.x + c.w);
        ys.push_back(c.y + c.h);
    }
    // With an area of 100 x 50 at the origin, a cover of 60 x 50 at its left and a side of 40, x =
    // 60 and y = 0 just fits.
    for (double x : xs) {
        if (x < area.x || x + side > area.x + area.w) continue;
        for (double y : ys) {
            if (y < area.y || y + side > area.y + area.h) continue;
            Box sq{x, y, side, side};
            bool clear = std::none_of(covers.begin(), covers.end(),
                                      [&](const Box& c) { return overlaps(sq, c); });
            if (clear) return true;
        }
    }
    return false;
}

} // namespace bm
