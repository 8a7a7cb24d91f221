/*
 * Registers the jar's scene bindings through bindMarkBoard, adding none.
 */
#include "game/boards/IM_peyoey.h"

namespace bm::game {

void IM_peyoey::bind(ClassBuilder<IM_peyoey>& b) { bindMarkBoard(b); }

} // namespace bm::game
