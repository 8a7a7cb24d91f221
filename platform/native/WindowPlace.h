#pragma once
// Where the desktop window stood and how large it was, kept in one small text file of the data
// directory ("x y w h") so that the next start opens it there again, as long as it would still
// be on one of the screens.
#include <optional>
#include <string>
#include <vector>

namespace bm::native {

struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowPlace&) const = default;
};

// "x y w h" with a size from 240 to 16384 pixels each way; nothing else is a place.
std::optional<WindowPlace> parseWindowPlace(const std::string& text);
std::string formatWindowPlace(const WindowPlace& p);

// The saved place if its top strip (where the title bar is grabbed) lies on one of the
// screens, shrunk to fit that screen; otherwise nothing (the window opens as it does first).
std::optional<WindowPlace> fitWindowPlace(const WindowPlace& saved,
                                          const std::vector<WindowPlace>& screens);

std::optional<WindowPlace> readWindowPlace(const std::string& path);
// Written aside and renamed over the old file; false when it could not be written.
bool writeWindowPlace(const std::string& path, const WindowPlace& p);

} // namespace bm::native
