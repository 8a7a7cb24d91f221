#include "engine/render/draw_list.h"

#include "engine/render/line_breaks.h"
#include "engine/render/picture.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
// A canvas's key in the drawing order: camera canvases first, then those over everything,
// each by its order, ties in tree order (`index`).
std::uint64_t layerKey(bool overlay, int order, std::size_t index) {
    const std::uint64_t o = static_cast<std::uint32_t>(order) ^
                            0x80000000u; // signed order kept unsigned
    return (std::uint64_t{overlay} << 63) | (o << 31) | static_cast<std::uint64_t>(index);
}

// Where a picture's units land on the screen: screen = origin + unit * scale.
struct Frame {
    double ox = 0, oy = 0, sx = 1, sy = 1;
    double x(double u) const { return ox + u * sx; }
    double y(double u) const { return oy + u * sy; }
};

const DrawItem kBlank{};

// A paint's colour; `tint` is the image's colour, its alpha already in the opacity.
Rgba paintColor(const FlatPaint& p, const Rgba& tint) {
    if (p.kind == Paint::Kind::None) return Rgba{0, 0, 0, 0};
    return p.kind == Paint::Kind::Tint ? tint : Rgba{p.r, p.g, p.b, p.a};
}

// Appends the shapes of a picture drawn into the box of frame `f`; `alpha` is what the image's
// colour and the group opacities leave of it. A chain of uses deeper than eight is cut there.
void expandPicture(const Picture& pic, const Frame& f, const Rgba& tint, double alpha,
                   const SceneObject* o, DrawList& out, int depth) {
    if (depth > 8) return;
    const double k = std::min(std::abs(f.sx), std::abs(f.sy));
    for (const FlatShape& s : pic.flat) {
        if (s.kind == PictureShape::Kind::Use) {
            Frame inner{f.x(s.v[0]), f.y(s.v[1]), s.v[2] / s.use->w * f.sx, s.v[3] / s.use->h * f.sy};
            expandPicture(*s.use, inner, tint, alpha * s.opacity, o, out, depth + 1);
            continue;
        }
        const double opacity = alpha * s.opacity;
        const Rgba fill = paintColor(s.fill, tint);
        Rgba stroke = paintColor(s.stroke, tint);
        double strokeWidth = s.stroke.kind != Paint::Kind::None ? s.width * k : 0;
        if (s.kind == PictureShape::Kind::Text) stroke = Rgba{0, 0, 0, 0}, strokeWidth = 0;
        if (!(opacity > 0 && (fill.a > 0 || (stroke.a > 0 && strokeWidth > 0)))) continue;
        // A copy of a blank item, then written member by member where it lies: cheaper than a
        // temporary, which the compiler builds in pieces and reads back whole.
        out.items.push_back(kBlank);
        DrawItem& d = out.items.back();
        d.kind = DrawItem::Kind::Rect;
        d.color = fill;
        d.opacity = static_cast<float>(opacity);
        d.stroke = stroke;
        d.strokeWidth = static_cast<float>(strokeWidth);
        d.object = o;
        switch (s.kind) {
        case PictureShape::Kind::Rect:
            d.x = static_cast<float>(f.x(s.v[0])), d.y = static_cast<float>(f.y(s.v[1]));
            d.w = static_cast<float>(s.v[2] * f.sx), d.h = static_cast<float>(s.v[3] * f.sy);
            d.radius = static_cast<float>(s.radius * k);
            break;
        case PictureShape::Kind::Circle:
        case PictureShape::Kind::Ellipse: {
            double rx = s.v[2], ry = s.kind == PictureShape::Kind::Circle ? s.v[2] : s.v[3];
            d.kind = DrawItem::Kind::Ellipse;
            d.x = static_cast<float>(f.x(s.v[0] - rx)), d.y = static_cast<float>(f.y(s.v[1] - ry));
            d.w = static_cast<float>(2 * rx * f.sx), d.h = static_cast<float>(2 * ry * f.sy);
            break;
        }
        case PictureShape::Kind::Poly:
        case PictureShape::Kind::Line: {
            d.kind = s.kind == PictureShape::Kind::Poly ? DrawItem::Kind::Polygon
                                                        : DrawItem::Kind::Polyline;
            std::size_t at = out.points.size();
            out.points.resize(at + s.pointsCount);
            float* to = out.points.data() + at;
            const float* from = pic.flatPoints.data() + s.pointsAt;
            for (std::uint32_t i = 0; i < s.pointsCount; i += 2) {
                to[i] = static_cast<float>(f.x(from[i]));
                to[i + 1] = static_cast<float>(f.y(from[i + 1]));
            }
            // The frame's mapping keeps the points' order (a negative scale reverses it), so
            // the ends of the picture's own box map to those of the placed points.
            double ax = f.x(s.v[0]), bx = f.x(s.v[2]), ay = f.y(s.v[1]), by = f.y(s.v[3]);
            double minX = std::min({1e18, ax, bx}), maxX = std::max({-1e18, ax, bx});
            double minY = std::min({1e18, ay, by}), maxY = std::max({-1e18, ay, by});
            if (s.pointsCount == 0 || !std::isfinite(ax) || !std::isfinite(bx) ||
                !std::isfinite(ay) || !std::isfinite(by)) {
                minX = minY = 1e18, maxX = maxY = -1e18;
                for (std::uint32_t i = 0; i < s.pointsCount; i += 2) {
                    double px = f.x(from[i]), py = f.y(from[i + 1]);
                    minX = std::min(minX, px), maxX = std::max(maxX, px);
                    minY = std::min(minY, py), maxY = std::max(maxY, py);
                }
            }
            d.points = Span{static_cast<std::uint32_t>(at), s.pointsCount};
            d.x = static_cast<float>(minX), d.y = static_cast<float>(minY);
            d.w = static_cast<float>(maxX - minX), d.h = static_cast<float>(maxY - minY);
            break;
        }
        case PictureShape::Kind::Text:
            d.kind = DrawItem::Kind::Text;
            d.x = static_cast<float>(f.x(s.v[0])), d.y = static_cast<float>(f.y(s.v[1]));
            d.w = static_cast<float>(s.v[2] * f.sx), d.h = static_cast<float>(s.v[3] * f.sy);
            d.text = out.addChars(std::string_view(pic.flatChars).substr(s.textAt, s.textCount));
            d.fit = true;
            d.size = static_cast<float>(s.size * std::abs(f.sy));
            d.align = static_cast<TextAlign>(s.align);
            break;
        case PictureShape::Kind::Use: break;
        }
    }
}

// A box that no rect adds to lies off every screen: its minimum is above its maximum.
void include(SubtreeBounds& box, double dx, double dy, const SubtreeBounds& inner) {
    if (!(inner.minX <= inner.maxX && inner.minY <= inner.maxY)) return;
    box.minX = std::min(box.minX, dx + inner.minX), box.maxX = std::max(box.maxX, dx + inner.maxX);
    box.minY = std::min(box.minY, dy + inner.minY), box.maxY = std::max(box.maxY, dy + inner.maxY);
}

// Whether a subtree whose box is about (x, y) lies wholly off the screen. The margin of a unit
// covers the rounding of sums taken in another order than the walk's, so that nothing drawn
// is ever left out.
bool offScreen(const SubtreeBounds& b, double x, double y) {
    constexpr double m = 1;
    double left = kScreenW / 2 + x + b.minX, right = kScreenW / 2 + x + b.maxX;
    double top = kScreenH / 2 - y - b.maxY, bottom = kScreenH / 2 - y - b.minY;
    return !(left - m < kScreenW && top - m < kScreenH && right + m > 0 && bottom + m > 0);
}

// Notes that entries of canvas `layer` follow from position `at`: a new run when the canvas
// is not the last run's. A run left empty is taken over by the next.
void runAt(std::vector<std::array<std::uint32_t, 2>>& runs, std::size_t layer, std::size_t at) {
    const auto l = static_cast<std::uint32_t>(layer), a = static_cast<std::uint32_t>(at);
    if (!runs.empty() && runs.back()[0] == l) return;
    if (!runs.empty() && runs.back()[1] == a) runs.back()[0] = l;
    else
        runs.push_back({l, a});
}

struct Builder {
    std::vector<std::uint64_t>* layers = nullptr;
    const PictureLibrary* pictures = nullptr;
    DrawList* out = nullptr;
    std::vector<std::array<std::uint32_t, 2>>* itemRuns = nullptr;
    std::vector<std::array<std::uint32_t, 2>>* hitRuns = nullptr;

    void hit(const HitTarget& h, std::size_t layer) {
        runAt(*hitRuns, layer, out->hits.size());
        out->hits.push_back(h);
    }
    // The image's picture, looked up by name only when the library changed since the last time.
    const Picture* pictureOf(ImageComp& img) const {
        if (!pictures) return nullptr;
        if (img.pictureFrom != pictures->generation()) {
            img.resolved = pictures->find(img.picture);
            img.pictureFrom = pictures->generation();
        }
        return img.resolved;
    }

    void visit(SceneObject& o, double px, double py, double opacity, std::size_t layer) {
        if (!o.shown()) return;
        const RectComp& r = o.rect();
        double x = px + r.x;
        double y = py + r.y;
        SubtreeBounds& bounds = o.drawBounds();
        if (bounds.valid && offScreen(bounds, x, y)) return;
        if (o.opacity) opacity *= *o.opacity;
        if (o.canvas) {
            layer = layers->size();
            layers->push_back(layerKey(o.canvas->mode == CanvasMode::Overlay, o.canvas->order, layer));
        }
        double left = kScreenW / 2 + x - r.w / 2;
        double top = kScreenH / 2 - y - r.h / 2;
        bool onScreen = r.w > 0 && r.h > 0 && left < kScreenW && top < kScreenH && left + r.w > 0 &&
                        top + r.h > 0;
        if (onScreen) {
            runAt(*itemRuns, layer, out->items.size());
            const Picture* pic = o.image ? pictureOf(*o.image) : nullptr;
            if (pic) {
                double alpha = o.image->color.a * opacity;
                if (alpha > 0) {
                    const Color& c = o.image->color;
                    const Rgba tint{static_cast<float>(c.r), static_cast<float>(c.g),
                                    static_cast<float>(c.b), 1};
                    expandPicture(*pic, Frame{left, top, r.w / pic->w, r.h / pic->h}, tint, alpha,
                                  &o, *out, 0);
                }
                if (o.image->taps) hit(HitTarget{left, top, r.w, r.h, &o}, layer);
            } else if (o.image) {
                if (o.image->color.a > 0 && opacity > 0) {
                    DrawItem d;
                    d.kind = DrawItem::Kind::Image;
                    d.x = left, d.y = top, d.w = r.w, d.h = r.h;
                    d.color = o.image->color;
                    d.opacity = opacity;
                    d.picture = out->addChars(o.image->picture);
                    d.object = &o;
                    out->items.push_back(d);
                }
                if (o.image->taps) hit(HitTarget{left, top, r.w, r.h, &o}, layer);
            }
            if (o.text && !o.text->text.empty() && opacity > 0) {
                DrawItem& d = out->addLabel(o.text->text);
                d.x = left, d.y = top, d.w = r.w, d.h = r.h;
                d.color = o.text->color;
                d.opacity = opacity;
                d.size = o.text->size;
                d.align = textAlignNamed(o.text->align);
                d.object = &o;
            }
            if (o.input) {
                DrawItem d;
                d.kind = DrawItem::Kind::Input;
                d.x = left, d.y = top, d.w = r.w, d.h = r.h;
                d.opacity = opacity;
                d.text = out->addChars(o.input->text);
                d.placeholder = out->addChars(o.input->placeholder);
                // Dark text of a reading size that wraps where the text shown may break, so
                // that a tall field holds a long report inside its box.
                d.color = Color{0, 0, 0, 1};
                d.size = std::min(r.h * 0.5, kInputTextSize);
                std::size_t at = out->breaks.size();
                appendLineBreakPoints(o.input->text.empty() ? o.input->placeholder : o.input->text,
                                      out->breaks);
                d.breaks = Span{static_cast<std::uint32_t>(at),
                                static_cast<std::uint32_t>(out->breaks.size() - at)};
                d.align = TextAlign::Left;
                d.object = &o;
                out->items.push_back(d);
            }
        }
        SubtreeBounds box{1e300, 1e300, -1e300, -1e300, true};
        if (r.w > 0 && r.h > 0)
            include(box, 0, 0, SubtreeBounds{-r.w / 2, -r.h / 2, r.w / 2, r.h / 2});
        for (auto& c : o.children()) {
            visit(*c, x, y, opacity, layer);
            if (c->shown()) include(box, c->rect().x, c->rect().y, c->drawBounds());
        }
        bounds = box;
    }
};
} // namespace

// Moves the entries into the drawing order (stable within a canvas), none when the walk already
// made them in that order. Runs are moved as blocks, and only those between the longest first
// and last stretches already in place.
template <class T> void intoLayerOrder(std::vector<T>& v,
                                       const std::vector<std::array<std::uint32_t, 2>>& made,
                                       const std::vector<std::uint32_t>& rank,
                                       DrawList::Scratch& sc, std::vector<T>& spare) {
    auto& runs = sc.runs;
    runs.clear();
    bool ordered = true;
    for (std::size_t i = 0; i < made.size(); ++i) {
        std::uint32_t end = i + 1 < made.size() ? made[i + 1][1]
                                                : static_cast<std::uint32_t>(v.size());
        if (made[i][1] == end) continue;
        runs.push_back({rank[made[i][0]], made[i][1], end});
        ordered = ordered && (runs.size() < 2 || runs[runs.size() - 2][0] <= runs.back()[0]);
    }
    if (ordered) return;
    auto& sorted = sc.sorted;
    sorted = runs;
    std::sort(sorted.begin(), sorted.end()); // by place, then by where the run began: stable
    std::size_t first = 0, last = runs.size();
    while (runs[first] == sorted[first]) ++first;
    while (runs[last - 1] == sorted[last - 1]) --last;
    const std::uint32_t from = runs[first][1], to = runs[last - 1][2];
    spare.resize(to - from);
    T* at = spare.data();
    for (std::size_t i = first; i < last; ++i)
        at = std::copy(v.data() + sorted[i][1], v.data() + sorted[i][2], at);
    std::copy(spare.begin(), spare.end(), v.begin() + from);
}

void buildDrawList(SceneObject& root, DrawList& out, const PictureLibrary* pictures) {
    DrawList::Scratch& sc = out.scratch;
    out.clear();
    sc.itemRuns.clear();
    sc.hitRuns.clear();
    sc.layerKeys.clear();
    sc.layerKeys.push_back(layerKey(false, 0, 0));
    Builder b;
    b.layers = &sc.layerKeys;
    b.pictures = pictures;
    b.out = &out;
    b.itemRuns = &sc.itemRuns;
    b.hitRuns = &sc.hitRuns;
    b.visit(root, 0, 0, 1.0, 0);
    // The keys sorted give each canvas its place; the index is in the key's low bits.
    sc.layerRank.resize(sc.layerKeys.size());
    std::sort(sc.layerKeys.begin(), sc.layerKeys.end());
    for (std::uint32_t r = 0; r < sc.layerKeys.size(); ++r)
        sc.layerRank[sc.layerKeys[r] & 0x7fffffffu] = r;
    intoLayerOrder(out.items, sc.itemRuns, sc.layerRank, sc, sc.items);
    intoLayerOrder(out.hits, sc.hitRuns, sc.layerRank, sc, sc.hits);
}

TextAlign textAlignNamed(std::string_view name) {
    return name == "left"    ? TextAlign::Left
           : name == "right" ? TextAlign::Right
                             : TextAlign::Center;
}

const char* textAlignName(TextAlign a) {
    return a == TextAlign::Left ? "left" : a == TextAlign::Right ? "right" : "center";
}

void DrawList::clear() {
    items.clear();
    hits.clear();
    chars.clear();
    breaks.clear();
    points.clear();
}

Span DrawList::addChars(std::string_view s) {
    Span out{static_cast<std::uint32_t>(chars.size()), static_cast<std::uint32_t>(s.size())};
    chars.append(s);
    return out;
}

Span DrawList::addBreaks(std::span<const std::uint32_t> b) {
    Span out{static_cast<std::uint32_t>(breaks.size()), static_cast<std::uint32_t>(b.size())};
    breaks.insert(breaks.end(), b.begin(), b.end());
    return out;
}

Span DrawList::addPoints(std::span<const float> p) {
    Span out{static_cast<std::uint32_t>(points.size()), static_cast<std::uint32_t>(p.size())};
    points.insert(points.end(), p.begin(), p.end());
    return out;
}

DrawItem& DrawList::addLabel(std::string_view text) {
    DrawItem& d = items.emplace_back();
    d.kind = DrawItem::Kind::Text;
    d.text = addChars(text);
    std::size_t at = breaks.size();
    appendLineBreakPoints(text, breaks);
    d.breaks = Span{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(breaks.size() - at)};
    return d;
}

void DrawList::insert(std::size_t at, const DrawList& from) {
    const auto c = static_cast<std::uint32_t>(chars.size()),
               b = static_cast<std::uint32_t>(breaks.size()),
               p = static_cast<std::uint32_t>(points.size());
    chars += from.chars;
    breaks.insert(breaks.end(), from.breaks.begin(), from.breaks.end());
    points.insert(points.end(), from.points.begin(), from.points.end());
    at = std::min(at, items.size());
    auto first = items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), from.items.begin(),
                              from.items.end());
    for (auto it = first; it != first + static_cast<std::ptrdiff_t>(from.items.size()); ++it) {
        it->text.at += c, it->placeholder.at += c, it->picture.at += c;
        it->breaks.at += b;
        it->points.at += p;
    }
}

SceneObject* hitTest(const DrawList& list, double x, double y) {
    for (auto it = list.hits.rbegin(); it != list.hits.rend(); ++it) {
        if (x >= it->x && x <= it->x + it->w && y >= it->y && y <= it->y + it->h) return it->object;
    }
    return nullptr;
}

} // namespace bm
