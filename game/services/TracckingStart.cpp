/*
 * Binds nothing: the class exposes no operations, queries or fields.
 */
#include "game/services/TracckingStart.h"

#include "engine/scene/registry.h"

namespace bm::game {

void TracckingStart::bind(ClassBuilder<TracckingStart>&) {}

} // namespace bm::game
