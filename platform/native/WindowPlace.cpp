/*
 * Turns a window's place into a line of four numbers and back, keeps it in a file, and decides
 * whether a saved place still suits the present screens. Reading passes the text through the
 * parser, so a damaged file gives no place, just as a missing one does. Fitting is a separate step
 * for the caller, since it needs the list of screens.
 */
#include "platform/native/WindowPlace.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace bm::native {

namespace {
constexpr int kMinSide = 240, kMaxSide = 16384;
constexpr int kGrab = 40; // the strip at the window's top that must stay on a screen
} // namespace

std::optional<WindowPlace> parseWindowPlace(const std::string& text) {
    std::istringstream in(text);
    WindowPlace p;
    if (!(in >> p.x >> p.y >> p.w >> p.h)) return std::nullopt;
    std::string rest;
    // Anything but white space after the fourth number rejects the text; the newline that
    // formatWindowPlace adds is accepted.
    if (in >> rest) return std::nullopt;
    if (p.w < kMinSide || p.h < kMinSide || p.w > kMaxSide || p.h > kMaxSide) return std::nullopt;
    return p;
}

std::string formatWindowPlace(const WindowPlace& p) {
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.w) + " " +
           std::to_string(p.h) + "\n";
}

std::optional<WindowPlace> fitWindowPlace(const WindowPlace& saved,
                                          const std::vector<WindowPlace>& screens) {
    for (const WindowPlace& s : screens) {
        // The shared width, negative when the two lie apart. On a screen from 0 to 1920, a window
        // 800 wide at x 1800 shares 1920 - 1800 = 120 and passes the limit of 80; at x 1850 it
        // shares 70 and does not.
        int overlap = std::min(saved.x + saved.w, s.x + s.w) - std::max(saved.x, s.x);
        bool topOn = saved.y >= s.y && saved.y + kGrab <= s.y + s.h;
        if (!topOn || overlap < kGrab * 2) continue;
        WindowPlace p = saved;
        // Just the size is reduced; the position is kept, so the window may still reach past the
        // screen's edge.
        p.w = std::min(p.w, s.w);
        p.h = std::min(p.h, s.h);
        return p;
    }
    return std::nullopt;
}

std::optional<WindowPlace> readWindowPlace(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > 200) return std::nullopt;
    return parseWindowPlace(text);
}

bool writeWindowPlace(const std::string& path, const WindowPlace& p) {
    std::string tmp = path + ".part";
    {
        // The inner block closes the stream before the rename below. The flush comes before the
        // test so that a failed write, such as on a full disk, shows up while the old file is
        // still in place.
        std::ofstream out(tmp, std::ios::trunc);
        out << formatWindowPlace(p);
        out.flush();
        if (!out) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace bm::native
