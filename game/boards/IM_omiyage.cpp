/*
 * Registers the souvenirs board with the common mark-board bindings only.
 */
#include "game/boards/IM_omiyage.h"

namespace bm::game {

void IM_omiyage::bind(ClassBuilder<IM_omiyage>& b) { bindMarkBoard(b); }

} // namespace bm::game
