#include "game/services/TracckingStart.h"

#include "engine/scene/registry.h"

namespace bm::game {

void registerTracckingStart(Registry& r) { registerClass<TracckingStart>(r, TracckingStart::kClass); }

} // namespace bm::game
