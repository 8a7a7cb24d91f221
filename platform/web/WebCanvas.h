#pragma once
// Hands the engine's draw list to the page's canvas.
#include "engine/core/json.h"
#include "engine/render/draw_list.h"

#include <vector>

namespace bm::web {

// The numbers of one item in the frame the page receives, in this order: kind (as
// DrawItem::Kind), x, y, w, h, fill r g b a, opacity, stroke r g b a, stroke width, radius,
// text size, align (as TextAlign), fit (0/1), input id (0 for other items), then the side
// spans as (start, count): text, placeholder, picture name (into the bytes), break points
// (byte offsets from the text's start), points.
constexpr int kFrameStride = 30;
void packFrame(const DrawList& list, std::vector<double>& out);

// The whole list in one call: the packed items, the bytes of its texts, the break points and
// the points, each as one array.
void sendDrawList(const DrawList& list);
// The input field drawn with this id (as sent with its item), or null.
SceneObject* inputAt(const DrawList& list, int id);
// Where an object is drawn, {"x","y","w","h"} in screen units (its tap area first), or null.
json drawnRect(const DrawList& list, const SceneObject* o);

} // namespace bm::web
