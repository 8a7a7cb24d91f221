/*
 * Registers the answer placement as a singleton and adds the operations and fields both placements
 * share.
 */
#include "game/hints/reword2_answer.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bm::game {

void reword2_answer::bind(ClassBuilder<reword2_answer>& b) {
    b.singleton();
    bindRewordPlacement(b);
}

} // namespace bm::game
