#pragma once
// Colours as content writes them: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] from 0 to 1.
#include "engine/core/json.h"
#include "engine/scene/components.h"

namespace bm {

Expected<Color> readColor(const json& v);

} // namespace bm
