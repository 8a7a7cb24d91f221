/*
 * Turns a JSON string or array into a Color with components from 0 to 1, or answers an Error for
 * other forms.
 */
#include "engine/scene/color_read.h"

namespace bm {

Expected<Color> readColor(const json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto hex = [&](std::size_t i) -> int {
                auto d = [](char c) -> int {
                    if (c >= '0' && c <= '9') return c - '0';
                    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                    return -1;
                };
                // Two digits make one byte: "8f" gives 8 * 16 + 15 = 143. A bad digit gives -1,
                // which no valid pair can produce.
                int a = d(s[i]), b = d(s[i + 1]);
                return a < 0 || b < 0 ? -1 : a * 16 + b;
            };
            // Pairs start after the '#'; the seven-character form has no alpha pair and comes out
            // opaque.
            int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
            if (r >= 0 && g >= 0 && b >= 0 && a >= 0)
                return Color{r / 255.0, g / 255.0, b / 255.0, a / 255.0};
        }
        return Error{"expected a colour \"#rrggbb\" or \"#rrggbbaa\""};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha keeps its 1 when the array has only three numbers.
        double c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto d = asNumber(v[i]);
            if (!d || *d < 0 || *d > 1)
                return Error{"colour components must be numbers from 0 to 1"};
            c[i] = *d;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    return Error{"expected a colour, got " + jsonTypeName(v)};
}

} // namespace bm
