#include "engine/render/draw_list.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace bm {

namespace {
struct Layer {
    bool overlay = false;
    int order = 0;
    std::size_t seq = 0;
    std::vector<DrawItem> items;
    std::vector<HitTarget> hits;
};

struct Builder {
    std::vector<Layer> layers;

    void visit(SceneObject& o, double px, double py, double opacity, std::size_t layer) {
        if (!o.shown()) return;
        double x = px + o.rect().x;
        double y = py + o.rect().y;
        if (o.opacity) opacity *= *o.opacity;
        if (o.canvas) {
            Layer l;
            l.overlay = o.canvas->mode == CanvasMode::Overlay;
            l.order = o.canvas->order;
            l.seq = layers.size();
            layers.push_back(std::move(l));
            layer = layers.size() - 1;
        }
        const RectComp& r = o.rect();
        double left = kScreenW / 2 + x - r.w / 2;
        double top = kScreenH / 2 - y - r.h / 2;
        bool onScreen = r.w > 0 && r.h > 0 && left < kScreenW && top < kScreenH &&
                        left + r.w > 0 && top + r.h > 0;
        if (onScreen) {
            Layer& L = layers[layer];
            if (o.image) {
                DrawItem d;
                d.kind = DrawItem::Kind::Image;
                d.x = left, d.y = top, d.w = r.w, d.h = r.h;
                d.color = o.image->color;
                d.opacity = opacity;
                d.picture = o.image->picture;
                d.object = &o;
                if (d.color.a > 0 && opacity > 0) L.items.push_back(std::move(d));
                if (o.image->taps) L.hits.push_back(HitTarget{left, top, r.w, r.h, &o});
            }
            if (o.text && !o.text->text.empty()) {
                DrawItem d;
                d.kind = DrawItem::Kind::Text;
                d.x = left, d.y = top, d.w = r.w, d.h = r.h;
                d.color = o.text->color;
                d.opacity = opacity;
                d.text = o.text->text;
                d.size = o.text->size;
                d.align = o.text->align;
                d.object = &o;
                if (opacity > 0) L.items.push_back(std::move(d));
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
                L.items.push_back(std::move(d));
            }
        }
        for (auto& c : o.children()) visit(*c, x, y, opacity, layer);
    }
};
} // namespace

void buildDrawList(SceneObject& root, DrawList& out) {
    Builder b;
    b.layers.push_back(Layer{});
    b.visit(root, 0, 0, 1.0, 0);
    std::stable_sort(b.layers.begin(), b.layers.end(), [](const Layer& a, const Layer& c) {
        if (a.overlay != c.overlay) return !a.overlay;
        return a.order < c.order;
    });
    out.items.clear();
    out.hits.clear();
    for (auto& l : b.layers) {
        for (auto& i : l.items) out.items.push_back(std::move(i));
        for (auto& h : l.hits) out.hits.push_back(h);
    }
}

SceneObject* hitTest(const DrawList& list, double x, double y) {
    for (auto it = list.hits.rbegin(); it != list.hits.rend(); ++it) {
        if (x >= it->x && x <= it->x + it->w && y >= it->y && y <= it->y + it->h)
            return it->object;
    }
    return nullptr;
}

} // namespace bm
