#pragma once
// The desktop window and its renderer: opened where it was left, its place kept on closing.
#include <SDL.h>

#include <optional>
#include <string>

namespace bm::desktop {

struct DesktopWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string placeFile; // where the window's place is kept between starts
};

// Opens the window at its kept place (else centred, 2:3, 85% of the screen's height) with a
// renderer; says why on standard error and gives nothing when either cannot be made.
std::optional<DesktopWindow> openWindow(const std::string& dataDir, bool fullscreen);

// Keeps the window's place for the next start, unless it is full screen, maximised or hidden.
void keepPlace(const DesktopWindow& w);

void closeWindow(DesktopWindow& w);

} // namespace bm::desktop
