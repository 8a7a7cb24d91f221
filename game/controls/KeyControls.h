#pragma once
// The keyboard of the desktop window and the web page: each key stands for one control of the
// screen and does exactly what a tap on that control does, through the same hit test, and
// nothing when that control is not on the screen or a tap cannot reach it. Both front ends
// forward their keys here by the web's key names.
//   ArrowLeft, ArrowRight       the side arrows
//   ArrowDown, Backspace        the back arrow
//   Escape                      the close button of the open panel, else the back arrow
//   1 to 8                      the slots of the inventory bar
//   Enter, " " (Space)          the dialogue's next (or next-episode) button
//   m, M                        the menu button
#include "engine/runtime/engine.h"

#include <string>

namespace bm::game {

struct KeyResult {
    bool handled = false;  // the key stands for a control that a tap could reach
    Engine::TapResult tap; // the tap it made, when handled
};

KeyResult pressKey(Engine& engine, const std::string& key);

// Whether a click at this point of the reference screen runs something: the front ends show
// a hand there.
bool clickable(Engine& engine, double x, double y);

} // namespace bm::game
