#pragma once
// The window's events turned into the game's taps, keys and app states.
#include "platform/desktop/SdlRenderer.h"

#include <SDL.h>

#include <string>

namespace bm {
class Engine;
}

namespace bm::desktop {

// What the events left for the loop: whether to go on, to draw again, where the pointer is.
struct PumpState {
    bool running = true;
    bool redraw = true;
    bool fullscreen = false;
    int pointerX = -1, pointerY = -1;
    bool pointerMoved = false;
};

// Sleeps until an event, or until the next scheduled step when nothing moves, then hands every
// waiting event to the game.
void pumpEvents(Engine& engine, SDL_Window* window, const SdlRenderer& painter, PumpState& state);

// The web's name of a key, as the game's key mapping knows keys; "" for one it does not use.
std::string keyName(const SDL_Keysym& k);

} // namespace bm::desktop
