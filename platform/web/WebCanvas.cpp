/*
 * Flattens a draw list into numbers for the page and answers questions about what is drawn.
 * sendDrawList packs the items into a reused buffer and sends it with the list's side arrays,
 * which the items' spans index. The id packed for an input field is what inputAt later matches
 * against a list.
 */
#include "platform/web/WebCanvas.h"

#include "engine/scene/scene_object.h"

#include <cstdint>
#include <vector>

#include "platform/web/Bridge.h"

namespace bm::web {

namespace {
// The frame's items as the page reads them: kFrameStride numbers each, kept across frames.
std::vector<double>& frameBuffer() {
    // Static, so the capacity grown for one frame serves the next; each packing overwrites the
    // last.
    static std::vector<double> buffer;
    return buffer;
}

// The id is the object's address as an int, so it holds only while that object lives.
int inputId(const SceneObject* o) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(o)); }

double at(const Span& s) { return static_cast<double>(s.at); }
double count(const Span& s) { return static_cast<double>(s.count); }
} // namespace

void packFrame(const DrawList& list, std::vector<double>& out) {
    // Sized exactly, as the loop writes through a raw pointer: two items take 60 numbers, the
    // second starting at index 30.
    out.resize(list.items.size() * kFrameStride);
    double* p = out.data();
    for (const DrawItem& d : list.items) {
        const bool input = d.kind == DrawItem::Kind::Input;
        p[0] = static_cast<double>(d.kind);
        p[1] = d.x, p[2] = d.y, p[3] = d.w, p[4] = d.h;
        p[5] = d.color.r, p[6] = d.color.g, p[7] = d.color.b, p[8] = d.color.a;
        p[9] = d.opacity;
        p[10] = d.stroke.r, p[11] = d.stroke.g, p[12] = d.stroke.b, p[13] = d.stroke.a;
        p[14] = d.strokeWidth, p[15] = d.radius, p[16] = d.size;
        p[17] = static_cast<double>(d.align);
        p[18] = d.fit ? 1 : 0;
        p[19] = input && d.object ? inputId(d.object) : 0;
        p[20] = at(d.text), p[21] = count(d.text);
        p[22] = at(d.placeholder), p[23] = count(d.placeholder);
        p[24] = at(d.picture), p[25] = count(d.picture);
        p[26] = at(d.breaks), p[27] = count(d.breaks);
        p[28] = at(d.points), p[29] = count(d.points);
        p += kFrameStride;
    }
}

void sendDrawList(const DrawList& list) {
    std::vector<double>& frame = frameBuffer();
    packFrame(list, frame);
    bm_js_draw_frame(frame.data(), static_cast<int>(list.items.size()), list.chars.data(),
                     static_cast<int>(list.chars.size()), list.breaks.data(),
                     static_cast<int>(list.breaks.size()), list.points.data(),
                     static_cast<int>(list.points.size()));
}

SceneObject* inputAt(const DrawList& list, int id) {
    // Zero is packed for items that are not inputs and for inputs without an object, so it must
    // match nothing.
    if (id == 0) return nullptr;
    // The id is looked up, not cast back to a pointer, so one that is no longer drawn gives null.
    for (const DrawItem& d : list.items)
        if (d.kind == DrawItem::Kind::Input && inputId(d.object) == id)
            return const_cast<SceneObject*>(d.object);
    return nullptr;
}

json drawnRect(const DrawList& list, const SceneObject* o) {
    for (const HitTarget& h : list.hits)
        if (h.object == o) return json{{"x", h.x}, {"y", h.y}, {"w", h.w}, {"h", h.h}};
    // Without a tap area, the object's first item counts, not the union of its items.
    for (const DrawItem& d : list.items)
        if (d.object == o) return json{{"x", d.x}, {"y", d.y}, {"w", d.w}, {"h", d.h}};
    return json();
}

} // namespace bm::web
