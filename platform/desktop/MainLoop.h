#pragma once
// The window's loop: events, the engine's step, the pointer's shape and drawing, until quit.
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FontFinder.h"

#include <functional>

namespace bm {
class Engine;
}

namespace bm::desktop {

// Runs the game in the window until it is closed. With BM_SCREENSHOT set, every drawn frame
// is also written to that file (a BMP). `afterStep` runs after each of the engine's steps.
void runMainLoop(Engine& engine, const DesktopWindow& window, const Fonts& fonts, bool fullscreen,
                 const std::function<void()>& afterStep);

} // namespace bm::desktop
