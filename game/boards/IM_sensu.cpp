/*
 * Registers the folding fans board with the common mark-board bindings only.
 */
#include "game/boards/IM_sensu.h"

namespace bm::game {

void IM_sensu::bind(ClassBuilder<IM_sensu>& b) { bindMarkBoard(b); }

} // namespace bm::game
