#pragma once
// The flat list a front end draws, in screen units (1000 x 1500, origin top left, y down),
// back to front: the shapes of vector pictures, texts, input fields, and plain rectangles
// for images whose picture is not defined.
#include "engine/scene/components.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

class SceneObject;

constexpr double kScreenW = 1000;
constexpr double kScreenH = 1500;
// The height of a line of text, in units of its size, for every front end.
constexpr double kLineHeight = 1.25;

class PictureLibrary;

struct DrawItem {
    // Image: a rect of `color` (an undefined picture); Rect, Ellipse: in the box x y w h;
    // Polygon (closed), Polyline (open): `points`.
    enum class Kind { Image, Text, Input, Rect, Ellipse, Polygon, Polyline } kind = Kind::Image;
    double x = 0, y = 0, w = 0, h = 0;
    Color color; // the fill (alpha 0: none); a text's colour
    double opacity = 1;
    Color stroke{0, 0, 0, 0}; // the outline (alpha 0: none)
    double strokeWidth = 0;
    double radius = 0;         // Rect: rounded corners
    std::vector<float> points; // Polygon, Polyline: x0 y0 x1 y1 ...
    std::string picture; // Image: the picture's name ("" for a plain colour fill)
    std::string text;    // Text and Input
    // Text: a picture's text is one line shrunk to fit its box (`fit`); a label's wraps at
    // `breaks` (byte offsets where a line may begin) and is never shrunk.
    bool fit = false;
    std::vector<std::uint32_t> breaks;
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
    // The builder's own buffers, kept so that a rebuild reuses their memory.
    struct Scratch {
        std::vector<DrawItem> items;
        std::vector<HitTarget> hits;
        std::vector<std::uint32_t> itemLayer, hitLayer;
    } scratch;
};

// Builds the list from the visible tree: canvases in camera mode first, then those drawn
// over everything, each by its order; objects off the screen are left out. Images whose
// picture the library defines become that picture's shapes.
void buildDrawList(SceneObject& root, DrawList& out, const PictureLibrary* pictures = nullptr);

// The topmost object that takes taps at the point, or null.
SceneObject* hitTest(const DrawList& list, double x, double y);

} // namespace bm
