/*
 * Registers the green peas board with the common mark-board bindings only.
 */
#include "game/boards/IM_greenpeace.h"

namespace bm::game {

void IM_greenpeace::bind(ClassBuilder<IM_greenpeace>& b) { bindMarkBoard(b); }

} // namespace bm::game
