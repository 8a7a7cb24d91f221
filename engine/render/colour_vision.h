#pragma once
// Colours as seen with a colour-vision deficiency (the complete forms of protanopia,
// deuteranopia and tritanopia), to check that no clue leans on colour alone.
#include "engine/scene/components.h"

#include <optional>
#include <string_view>

namespace bm {

enum class ColourVision { Protan, Deutan, Tritan };

// "protan", "deutan" or "tritan".
std::optional<ColourVision> colourVisionNamed(std::string_view name);

// The colour (sRGB, 0 to 1) as such a viewer sees it; alpha is kept.
Color seenWith(ColourVision cvd, const Color& c);

} // namespace bm
