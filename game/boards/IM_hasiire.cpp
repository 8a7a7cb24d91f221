/*
 * Registers the chopstick holder's bindings, all of them from bindMarkBoard.
 */
#include "game/boards/IM_hasiire.h"

namespace bm::game {

void IM_hasiire::bind(ClassBuilder<IM_hasiire>& b) { bindMarkBoard(b); }

} // namespace bm::game
