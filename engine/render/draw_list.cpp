#include "engine/render/draw_list.h"

#include "engine/render/line_breaks.h"
#include "engine/render/picture.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
struct Layer {
    bool overlay = false;
    int order = 0;
};

// Where a picture's units land on the screen: screen = origin + unit * scale.
struct Frame {
    double ox = 0, oy = 0, sx = 1, sy = 1;
    double x(double u) const { return ox + u * sx; }
    double y(double u) const { return oy + u * sy; }
};

Color paintColor(const Paint& p, const Color& tint) {
    if (p.kind == Paint::Kind::None) return Color{0, 0, 0, 0};
    return p.kind == Paint::Kind::Tint ? Color{tint.r, tint.g, tint.b, 1} : p.color;
}

// Appends the shapes of a picture drawn into the box (left, top, w, h); `alpha` is what the
// image's colour and the group opacities leave of it.
void expandPicture(const Picture& pic, const Frame& f, const Color& tint, double alpha, const SceneObject* o,
                   std::vector<DrawItem>& out, int depth) {
    if (depth > 8) return;
    double k = std::min(std::abs(f.sx), std::abs(f.sy));
    for (const PictureShape& s : pic.shapes) {
        if (s.kind == PictureShape::Kind::Use) {
            if (!s.use) continue;
            Frame inner{f.x(s.v[0]), f.y(s.v[1]), s.v[2] / s.use->w * f.sx, s.v[3] / s.use->h * f.sy};
            expandPicture(*s.use, inner, tint, alpha * s.opacity, o, out, depth + 1);
            continue;
        }
        DrawItem d;
        d.object = o;
        d.opacity = alpha * s.opacity;
        d.color = paintColor(s.fill, tint);
        d.stroke = paintColor(s.stroke, tint);
        d.strokeWidth = s.stroke.set() ? s.width * k : 0;
        switch (s.kind) {
        case PictureShape::Kind::Rect:
            d.kind = DrawItem::Kind::Rect;
            d.x = f.x(s.v[0]), d.y = f.y(s.v[1]), d.w = s.v[2] * f.sx, d.h = s.v[3] * f.sy;
            d.radius = s.radius * k;
            break;
        case PictureShape::Kind::Circle:
        case PictureShape::Kind::Ellipse: {
            double rx = s.v[2], ry = s.kind == PictureShape::Kind::Circle ? s.v[2] : s.v[3];
            d.kind = DrawItem::Kind::Ellipse;
            d.x = f.x(s.v[0] - rx), d.y = f.y(s.v[1] - ry), d.w = 2 * rx * f.sx, d.h = 2 * ry * f.sy;
            break;
        }
        case PictureShape::Kind::Poly:
        case PictureShape::Kind::Line: {
            d.kind = s.kind == PictureShape::Kind::Poly ? DrawItem::Kind::Polygon : DrawItem::Kind::Polyline;
            d.points.reserve(s.v.size());
            double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
            for (std::size_t i = 0; i + 1 < s.v.size(); i += 2) {
                double px = f.x(s.v[i]), py = f.y(s.v[i + 1]);
                d.points.push_back(static_cast<float>(px));
                d.points.push_back(static_cast<float>(py));
                minX = std::min(minX, px), maxX = std::max(maxX, px);
                minY = std::min(minY, py), maxY = std::max(maxY, py);
            }
            d.x = minX, d.y = minY, d.w = maxX - minX, d.h = maxY - minY;
            break;
        }
        case PictureShape::Kind::Text:
            d.kind = DrawItem::Kind::Text;
            d.x = f.x(s.v[0]), d.y = f.y(s.v[1]), d.w = s.v[2] * f.sx, d.h = s.v[3] * f.sy;
            d.text = s.text;
            d.fit = true;
            d.size = s.size * std::abs(f.sy);
            d.align = s.align;
            d.stroke = Color{0, 0, 0, 0};
            d.strokeWidth = 0;
            break;
        case PictureShape::Kind::Use: break;
        }
        bool visible = d.opacity > 0 && (d.color.a > 0 || (d.stroke.a > 0 && d.strokeWidth > 0));
        if (visible) out.push_back(std::move(d));
    }
}

struct Builder {
    std::vector<Layer> layers;
    const PictureLibrary* pictures = nullptr;
    std::vector<DrawItem>* items = nullptr;
    std::vector<HitTarget>* hits = nullptr;
    std::vector<std::uint32_t>* itemLayer = nullptr;
    std::vector<std::uint32_t>* hitLayer = nullptr;

    void push(DrawItem&& d, std::size_t layer) {
        items->push_back(std::move(d));
        itemLayer->push_back(static_cast<std::uint32_t>(layer));
    }
    void hit(const HitTarget& h, std::size_t layer) {
        hits->push_back(h);
        hitLayer->push_back(static_cast<std::uint32_t>(layer));
    }

    void visit(SceneObject& o, double px, double py, double opacity, std::size_t layer) {
        if (!o.shown()) return;
        double x = px + o.rect().x;
        double y = py + o.rect().y;
        if (o.opacity) opacity *= *o.opacity;
        if (o.canvas) {
            layers.push_back(Layer{o.canvas->mode == CanvasMode::Overlay, o.canvas->order});
            layer = layers.size() - 1;
        }
        const RectComp& r = o.rect();
        double left = kScreenW / 2 + x - r.w / 2;
        double top = kScreenH / 2 - y - r.h / 2;
        bool onScreen = r.w > 0 && r.h > 0 && left < kScreenW && top < kScreenH &&
                        left + r.w > 0 && top + r.h > 0;
        if (onScreen) {
            const Picture* pic = o.image && pictures ? pictures->find(o.image->picture) : nullptr;
            if (pic) {
                double alpha = o.image->color.a * opacity;
                if (alpha > 0) {
                    expandPicture(*pic, Frame{left, top, r.w / pic->w, r.h / pic->h}, o.image->color, alpha, &o,
                                  *items, 0);
                    itemLayer->resize(items->size(), static_cast<std::uint32_t>(layer));
                }
                if (o.image->taps) hit(HitTarget{left, top, r.w, r.h, &o}, layer);
            } else if (o.image) {
                DrawItem d;
                d.kind = DrawItem::Kind::Image;
                d.x = left, d.y = top, d.w = r.w, d.h = r.h;
                d.color = o.image->color;
                d.opacity = opacity;
                d.picture = o.image->picture;
                d.object = &o;
                if (d.color.a > 0 && opacity > 0) push(std::move(d), layer);
                if (o.image->taps) hit(HitTarget{left, top, r.w, r.h, &o}, layer);
            }
            if (o.text && !o.text->text.empty()) {
                DrawItem d;
                d.kind = DrawItem::Kind::Text;
                d.x = left, d.y = top, d.w = r.w, d.h = r.h;
                d.color = o.text->color;
                d.opacity = opacity;
                d.text = o.text->text;
                d.breaks = lineBreakPoints(d.text);
                d.size = o.text->size;
                d.align = o.text->align;
                d.object = &o;
                if (opacity > 0) push(std::move(d), layer);
            }
            if (o.input) {
                DrawItem d;
                d.kind = DrawItem::Kind::Input;
                d.x = left, d.y = top, d.w = r.w, d.h = r.h;
                d.opacity = opacity;
                d.text = o.input->text.empty() ? o.input->placeholder : o.input->text;
                d.size = r.h * 0.5;
                d.align = "left";
                d.object = &o;
                push(std::move(d), layer);
            }
        }
        for (auto& c : o.children()) visit(*c, x, y, opacity, layer);
    }
};
} // namespace

// Moves the entries into layer order (stable within a layer): at most one move each, none
// when the walk already produced them in that order.
template <class T>
void intoLayerOrder(std::vector<T>& v, const std::vector<std::uint32_t>& layerOf, const std::vector<std::uint32_t>& rank,
                    std::vector<T>& spare) {
    bool ordered = true;
    for (std::size_t i = 1; i < v.size() && ordered; ++i) ordered = rank[layerOf[i - 1]] <= rank[layerOf[i]];
    if (ordered) return;
    std::vector<std::size_t> start(rank.size() + 1, 0);
    for (std::uint32_t l : layerOf) ++start[rank[l] + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    spare.clear();
    spare.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) spare[start[rank[layerOf[i]]]++] = std::move(v[i]);
    v.swap(spare);
}

void buildDrawList(SceneObject& root, DrawList& out, const PictureLibrary* pictures) {
    DrawList::Scratch& sc = out.scratch;
    out.items.clear();
    out.hits.clear();
    sc.itemLayer.clear();
    sc.hitLayer.clear();
    Builder b;
    b.pictures = pictures;
    b.items = &out.items;
    b.hits = &out.hits;
    b.itemLayer = &sc.itemLayer;
    b.hitLayer = &sc.hitLayer;
    b.layers.push_back(Layer{});
    b.visit(root, 0, 0, 1.0, 0);
    // Camera canvases first, then those over everything, each by its order, ties in tree order.
    std::vector<std::uint32_t> byDrawOrder(b.layers.size());
    for (std::uint32_t i = 0; i < byDrawOrder.size(); ++i) byDrawOrder[i] = i;
    std::stable_sort(byDrawOrder.begin(), byDrawOrder.end(), [&](std::uint32_t a, std::uint32_t c) {
        const Layer& x = b.layers[a];
        const Layer& y = b.layers[c];
        if (x.overlay != y.overlay) return !x.overlay;
        return x.order < y.order;
    });
    std::vector<std::uint32_t> rank(b.layers.size());
    for (std::uint32_t r = 0; r < byDrawOrder.size(); ++r) rank[byDrawOrder[r]] = r;
    intoLayerOrder(out.items, sc.itemLayer, rank, sc.items);
    intoLayerOrder(out.hits, sc.hitLayer, rank, sc.hits);
}

SceneObject* hitTest(const DrawList& list, double x, double y) {
    for (auto it = list.hits.rbegin(); it != list.hits.rend(); ++it) {
        if (x >= it->x && x <= it->x + it->w && y >= it->y && y <= it->y + it->h)
            return it->object;
    }
    return nullptr;
}

} // namespace bm
