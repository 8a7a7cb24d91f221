/*
 * Binds reword as a singleton and leaves its other bindings to bindRewordPlacement.
 */
#include "game/hints/reword.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bm::game {

void reword::bind(ClassBuilder<reword>& b) {
    b.singleton();
    bindRewordPlacement(b);
}

} // namespace bm::game
