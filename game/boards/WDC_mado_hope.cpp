/*
 * Registers the wheel through bindCharWheel; its eleven letters come from the constructor.
 */
#include "game/boards/WDC_mado_hope.h"

namespace bm::game {

void WDC_mado_hope::bind(ClassBuilder<WDC_mado_hope>& b) { bindCharWheel(b); }

} // namespace bm::game
