#include "engine/scene/registry.h"

namespace bm::game {
void registerRewardedClasses(Registry&) {}
} // namespace bm::game
