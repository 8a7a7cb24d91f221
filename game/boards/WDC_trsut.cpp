/*
 * Registers the wheel through bindCharWheel; the constructor supplies its eleven letters.
 */
#include "game/boards/WDC_trsut.h"

namespace bm::game {

void WDC_trsut::bind(ClassBuilder<WDC_trsut>& b) { bindCharWheel(b); }

} // namespace bm::game
