#pragma once
// The screen rules on every view of the rooms, as the running game shows it in play.
#include "tools/content-validator/Problems.h"

namespace bm {
class Content;
}

#include "tools/content-validator/ScreenRules.h"

namespace bm::validate {

class SceneTree;

// The objects the scene marks "clue", by path.
ScreenMarks clueMarks(const SceneTree& scene);

// Shows each view of the main scene in turn (every room open) and checks what is on the
// screen; the objects marked "clue" in `main` are the clues.
void checkScreens(const Content& content, const SceneTree& main, bool strict, Problems& out);

} // namespace bm::validate
