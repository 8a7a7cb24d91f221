/*
 * Opens the SDL window with its renderer, keeps its place and destroys both. openWindow reads the
 * place from window.txt in the data directory and uses it only if fitWindowPlace gives one back
 * for the present screens. keepPlace writes to the same path, carried in DesktopWindow. It asks
 * the window itself, so it must run before closeWindow.
 */
#include "platform/desktop/DesktopWindow.h"

#include "platform/native/WindowPlace.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace bm::desktop {

namespace {

// The window's place as it was left, if it still fits one of the screens.
std::optional<bm::native::WindowPlace> savedPlace(const std::string& path) {
    auto saved = bm::native::readWindowPlace(path);
    if (!saved) return std::nullopt;
    std::vector<bm::native::WindowPlace> screens;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        // A display whose bounds cannot be read is left out, so a place on it is not matched
        // against it. Usable bounds exclude areas the system reserves, such as a taskbar.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) screens.push_back({r.x, r.y, r.w, r.h});
    }
    return bm::native::fitWindowPlace(*saved, screens);
}

} // namespace

std::optional<DesktopWindow> openWindow(const std::string& dataDir, bool fullscreen) {
    SDL_DisplayMode dm;
    int winH = 900;
    // 85% of the first display's height, but at least 480: a height of 1080 gives 918 and a width
    // of 612, while 500 would give 425 and is raised to 480. The 900 stands when the mode cannot
    // be read.
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) winH = std::max(480, dm.h * 85 / 100);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    DesktopWindow w;
    w.placeFile = dataDir + "/window.txt";
    auto place = savedPlace(w.placeFile);
    w.window = place ? SDL_CreateWindow("Brackenmoor", place->x, place->y, place->w, place->h, flags)
                     : SDL_CreateWindow("Brackenmoor", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, winH * 2 / 3, winH, flags);
    if (!w.window) {
        std::cerr << "brackenmoor: cannot open a window (" << SDL_GetError() << ")\n";
        return std::nullopt;
    }
    // SDL starts with text input on; the window edits no text field, so keys are the game's.
    SDL_StopTextInput();
    w.renderer = SDL_CreateRenderer(w.window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer, drawing in software is tried before giving up.
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) {
        std::cerr << "brackenmoor: cannot draw into the window (" << SDL_GetError() << ")\n";
        return std::nullopt;
    }
    return w;
}

void keepPlace(const DesktopWindow& w) {
    Uint32 f = SDL_GetWindowFlags(w.window);
    // In these states position and size are not those of the normal window, so the file is left
    // with the place it already holds.
    if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
             SDL_WINDOW_MINIMIZED))
        return;
    bm::native::WindowPlace p;
    SDL_GetWindowPosition(w.window, &p.x, &p.y);
    SDL_GetWindowSize(w.window, &p.w, &p.h);
    if (!bm::native::writeWindowPlace(w.placeFile, p))
        std::cerr << "brackenmoor: the window's place could not be kept\n";
}

void closeWindow(DesktopWindow& w) {
    // The renderer belongs to the window, so it goes first; clearing the pointers leaves none
    // dangling in w.
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    w.renderer = nullptr;
    w.window = nullptr;
}

} // namespace bm::desktop
