/*
 * Registers the jiangshi panda board through bindUpDownLookBoard, adding no bindings itself.
 */
#include "game/boards/OS_kyonsypanda.h"

namespace bm::game {

void OS_kyonsypanda::bind(ClassBuilder<OS_kyonsypanda>& b) { bindUpDownLookBoard(b); }

} // namespace bm::game
