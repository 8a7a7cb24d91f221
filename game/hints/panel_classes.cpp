#include "engine/scene/registry.h"

namespace bm::game {
void registerHintPanelClasses(Registry&) {}
} // namespace bm::game
