#pragma once
// The screen rules on every view of the rooms, as the running game shows it in play.
#include "tools/content-validator/Problems.h"

namespace bm {
class Content;
}

namespace bm::validate {

class SceneTree;

// Shows each view of the main scene in turn (every room open) and checks what is on the
// screen; the objects marked "clue" in `main` are the clues.
void checkScreens(const Content& content, const SceneTree& main, bool strict, Problems& out);

} // namespace bm::validate
