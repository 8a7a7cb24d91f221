#include "platform/web/WebCanvas.h"

#include "engine/scene/scene_object.h"

#include <cstdint>
#include "platform/web/Bridge.h"

namespace bm::web {

void sendDrawList(const DrawList& list) {
    bm_js_draw_begin(static_cast<int>(list.items.size()));
    for (const DrawItem& d : list.items) {
        if (d.kind == DrawItem::Kind::Rect || d.kind == DrawItem::Kind::Ellipse ||
            d.kind == DrawItem::Kind::Polygon || d.kind == DrawItem::Kind::Polyline) {
            bm_js_draw_shape(static_cast<int>(d.kind), d.x, d.y, d.w, d.h, d.color.r, d.color.g, d.color.b, d.color.a,
                             d.stroke.r, d.stroke.g, d.stroke.b, d.stroke.a, d.strokeWidth, d.radius, d.opacity,
                             d.points.data(), static_cast<int>(d.points.size()));
            continue;
        }
        // An input field goes as its own text and its placeholder (in the picture's place), so
        // that the page can draw the placeholder dimmed and edit the real text.
        const std::string* picture = &d.picture;
        const std::string* text = &d.text;
        int id = 0;
        std::string marked;
        if (d.kind == DrawItem::Kind::Text && !d.breaks.empty()) {
            marked.reserve(d.text.size() + d.breaks.size());
            std::size_t from = 0;
            for (std::uint32_t b : d.breaks) {
                marked.append(d.text, from, b - from);
                marked += '\x1f';
                from = b;
            }
            marked.append(d.text, from, std::string::npos);
            text = &marked;
        }
        if (d.kind == DrawItem::Kind::Input && d.object && d.object->input) {
            picture = &d.object->input->placeholder;
            text = &d.object->input->text;
            id = static_cast<int>(reinterpret_cast<std::uintptr_t>(d.object));
        }
        bm_js_draw_item(static_cast<int>(d.kind), d.x, d.y, d.w, d.h, d.color.r, d.color.g, d.color.b,
                        d.color.a, d.opacity, picture->c_str(), text->c_str(), d.size, d.align.c_str(), id, d.fit ? 1 : 0);
    }
    bm_js_draw_end();
}

SceneObject* inputAt(const DrawList& list, int id) {
    if (id == 0) return nullptr;
    for (const DrawItem& d : list.items)
        if (d.kind == DrawItem::Kind::Input &&
            static_cast<int>(reinterpret_cast<std::uintptr_t>(d.object)) == id)
            return const_cast<SceneObject*>(d.object);
    return nullptr;
}

json drawnRect(const DrawList& list, const SceneObject* o) {
    for (const HitTarget& h : list.hits)
        if (h.object == o) return json{{"x", h.x}, {"y", h.y}, {"w", h.w}, {"h", h.h}};
    for (const DrawItem& d : list.items)
        if (d.object == o) return json{{"x", d.x}, {"y", d.y}, {"w", d.w}, {"h", d.h}};
    return json();
}

} // namespace bm::web
