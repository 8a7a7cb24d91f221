#pragma once
// Finds the fonts the window draws its texts with, through fontconfig.
#include <string>

namespace bm::desktop {

struct Fonts {
    std::string text;  // a font with Japanese glyphs
    std::string emoji; // a colour emoji font; empty when none is installed
};

// The text font is required: an empty `text` means none was found.
Fonts findFonts();

} // namespace bm::desktop
