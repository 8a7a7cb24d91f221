#pragma once
// The flat list a front end draws: rectangles with pictures, texts and input fields in
// screen units (1000 x 1500, origin top left, y down), back to front.
#include "engine/scene/components.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

class SceneObject;

constexpr double kScreenW = 1000;
constexpr double kScreenH = 1500;

struct DrawItem {
    enum class Kind { Image, Text, Input } kind = Kind::Image;
    double x = 0, y = 0, w = 0, h = 0;
    Color color;
    double opacity = 1;
    std::string picture; // Image: the picture's name ("" for a plain colour fill)
    std::string text;    // Text and Input
    double size = 0;
    std::string align;
    const SceneObject* object = nullptr;
};

struct HitTarget {
    double x = 0, y = 0, w = 0, h = 0;
    SceneObject* object = nullptr;
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<HitTarget> hits; // objects that take taps, back to front
    std::uint64_t version = 0;   // the scene version it was built from
};

// Builds the list from the visible tree: canvases in camera mode first, then those drawn
// over everything, each by its order; objects off the screen are left out.
void buildDrawList(SceneObject& root, DrawList& out);

// The topmost object that takes taps at the point, or null.
SceneObject* hitTest(const DrawList& list, double x, double y);

} // namespace bm
