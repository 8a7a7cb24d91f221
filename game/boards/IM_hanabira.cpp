/*
 * Registers the petals board with the common mark-board bindings only.
 */
#include "game/boards/IM_hanabira.h"

namespace bm::game {

void IM_hanabira::bind(ClassBuilder<IM_hanabira>& b) { bindMarkBoard(b); }

} // namespace bm::game
