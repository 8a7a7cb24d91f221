#pragma once
// Hands the engine's draw list to the page's canvas.
#include "engine/core/json.h"
#include "engine/render/draw_list.h"

namespace bm::web {

void sendDrawList(const DrawList& list);
// The input field drawn with this id (as sent with its item), or null.
SceneObject* inputAt(const DrawList& list, int id);
// Where an object is drawn, {"x","y","w","h"} in screen units (its tap area first), or null.
json drawnRect(const DrawList& list, const SceneObject* o);

} // namespace bm::web
