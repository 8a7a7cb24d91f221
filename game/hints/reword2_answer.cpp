#include "game/hints/reword2_answer.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bm::game {

void reword2_answer::awake() { object().scene().setInstance(kClass, this); }

void registerReword2_answer(Registry& r) { registerRewordPlacement<reword2_answer>(r); }

} // namespace bm::game
