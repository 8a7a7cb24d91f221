/*
 * Registers the ornaments board through bindUpDownLookBoard, adding no bindings itself.
 */
#include "game/boards/OS_kazari.h"

namespace bm::game {

void OS_kazari::bind(ClassBuilder<OS_kazari>& b) { bindUpDownLookBoard(b); }

} // namespace bm::game
