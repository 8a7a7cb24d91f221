/*
 * Registers the folding screen's bindings through bindMarkBoard, with no extra fields.
 */
#include "game/boards/IM_byoubu.h"

namespace bm::game {

void IM_byoubu::bind(ClassBuilder<IM_byoubu>& b) { bindMarkBoard(b); }

} // namespace bm::game
