#pragma once
// The flat list a front end draws, in screen units (1000 x 1500, origin top left, y down),
// back to front: the shapes of vector pictures, texts, input fields, and plain rectangles
// for images whose picture is not defined. Items are fixed-size; their texts, break points
// and points live in the list's side arrays, and every buffer is kept across rebuilds.
#include "engine/scene/components.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bm {

class SceneObject;

constexpr double kScreenW = 1000;
constexpr double kScreenH = 1500;
// The height of a line of text, in units of its size, for every front end.
constexpr double kLineHeight = 1.25;
// The size of an input field's text: half the field's height, never more than this.
constexpr double kInputTextSize = 40;

class PictureLibrary;

enum class TextAlign : std::uint8_t { Left, Center, Right };
// "left" and "right" by name; anything else is centred.
TextAlign textAlignNamed(std::string_view name);
const char* textAlignName(TextAlign a);

// A run of entries in one of the list's side arrays.
struct Span {
    std::uint32_t at = 0, count = 0;
};

// A colour as a draw item carries it, 0 to 1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Rgba(const Color& c)
        : r(static_cast<float>(c.r)), g(static_cast<float>(c.g)), b(static_cast<float>(c.b)),
          a(static_cast<float>(c.a)) {}
    bool operator==(const Rgba&) const = default;
};

// 120 bytes: single precision is finer than any screen's pixel at 1000 x 1500 units.
struct DrawItem {
    // Image: a rect of `color` (an undefined picture); Rect, Ellipse: in the box x y w h;
    // Polygon (closed), Polyline (open): `points`.
    enum class Kind : std::uint8_t {
        Image,
        Text,
        Input,
        Rect,
        Ellipse,
        Polygon,
        Polyline
    } kind = Kind::Image;
    TextAlign align = TextAlign::Center;
    // Text: a picture's text is one line shrunk to fit its box (`fit`); a label's wraps at
    // `breaks` and is never shrunk, each line kLineHeight times `size` high.
    bool fit = false;
    float x = 0, y = 0, w = 0, h = 0;
    Rgba color; // the fill (alpha 0: none); a text's colour
    float opacity = 1;
    Rgba stroke{0, 0, 0, 0}; // the outline (alpha 0: none)
    float strokeWidth = 0;
    float radius = 0; // Rect: rounded corners
    float size = 0;   // Text, Input: the text's size
    Span text;        // Text: its bytes; Input: the field's own text (maybe empty)
    Span placeholder; // Input: what it shows while its text is empty
    Span picture;     // Image: the undefined picture's name (empty for a plain colour fill)
    Span breaks;      // Text: byte offsets into the text where a line may begin
    Span points;      // Polygon, Polyline: x0 y0 x1 y1 ...
    const SceneObject* object = nullptr;
};
static_assert(std::is_trivially_copyable_v<DrawItem>);
static_assert(sizeof(DrawItem) <= 120, "the item stays compact");

struct HitTarget {
    double x = 0, y = 0, w = 0, h = 0;
    SceneObject* object = nullptr;
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<HitTarget> hits;       // objects that take taps, back to front
    std::string chars;                 // the bytes of texts, placeholders and picture names
    std::vector<std::uint32_t> breaks; // the break points of texts
    std::vector<float> points;         // the points of polygons and polylines
    std::uint64_t version = 0;         // the scene version it was built from
    // The builder's own buffers, kept so that a rebuild reuses their memory.
    struct Scratch {
        std::vector<DrawItem> items;
        std::vector<HitTarget> hits;
        // Each canvas's drawing key (over everything, order, tree order) and place in that
        // order.
        std::vector<std::uint64_t> layerKeys;
        std::vector<std::uint32_t> layerRank;
        // The runs of entries of one canvas as the walk made them (canvas, first), and
        // (place, first, end) sorted into the drawing order.
        std::vector<std::array<std::uint32_t, 2>> itemRuns, hitRuns;
        std::vector<std::array<std::uint32_t, 3>> runs, sorted;
    } scratch;

    // Empties the list, keeping every buffer's memory.
    void clear();
    Span addChars(std::string_view s);
    Span addBreaks(std::span<const std::uint32_t> b);
    Span addPoints(std::span<const float> p);
    // A text item with its bytes and its break points by the Japanese rules.
    DrawItem& addLabel(std::string_view text);
    // Inserts the items of another list before position `at`, with their side data.
    void insert(std::size_t at, const DrawList& from);

    std::string_view text(const DrawItem& d) const { return view(d.text); }
    std::string_view placeholder(const DrawItem& d) const { return view(d.placeholder); }
    std::string_view picture(const DrawItem& d) const { return view(d.picture); }
    // What a text item or an input field shows: an empty field shows its placeholder.
    std::string_view shownText(const DrawItem& d) const {
        return d.kind == DrawItem::Kind::Input && d.text.count == 0 ? view(d.placeholder)
                                                                    : view(d.text);
    }
    std::span<const std::uint32_t> breaksOf(const DrawItem& d) const {
        return {breaks.data() + d.breaks.at, d.breaks.count};
    }
    std::span<const float> pointsOf(const DrawItem& d) const {
        return {points.data() + d.points.at, d.points.count};
    }

private:
    std::string_view view(Span s) const { return std::string_view(chars).substr(s.at, s.count); }
};

// Builds the list from the visible tree: canvases in camera mode first, then those drawn
// over everything, each by its order; objects off the screen are left out. Images whose
// picture the library defines become that picture's shapes.
void buildDrawList(SceneObject& root, DrawList& out, const PictureLibrary* pictures = nullptr);

// The topmost object that takes taps at the point, or null.
SceneObject* hitTest(const DrawList& list, double x, double y);

} // namespace bm
