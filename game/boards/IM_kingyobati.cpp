/*
 * Registers the goldfish bowl's bindings, all of them from bindMarkBoard.
 */
#include "game/boards/IM_kingyobati.h"

namespace bm::game {

void IM_kingyobati::bind(ClassBuilder<IM_kingyobati>& b) { bindMarkBoard(b); }

} // namespace bm::game
