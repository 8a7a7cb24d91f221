#pragma once
// The window's loop: events, the engine's step, the pointer's shape and drawing, until quit.
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FontFinder.h"

namespace bm {
class Engine;
}

namespace bm::desktop {

// Runs the game in the window until it is closed. With BM_SCREENSHOT set, every drawn frame
// is also written to that file (a BMP).
void runMainLoop(Engine& engine, const DesktopWindow& window, const Fonts& fonts, bool fullscreen);

} // namespace bm::desktop
