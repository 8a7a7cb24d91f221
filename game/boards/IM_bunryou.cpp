/*
 * Registers the board's scene bindings through the shared helper, adding none.
 */
#include "game/boards/IM_bunryou.h"

namespace bm::game {

void IM_bunryou::bind(ClassBuilder<IM_bunryou>& b) { bindMarkBoard(b); }

} // namespace bm::game
