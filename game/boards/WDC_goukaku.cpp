/*
 * Registers the wheel through bindCharWheel; its eleven kana come from the constructor.
 */
#include "game/boards/WDC_goukaku.h"

namespace bm::game {

void WDC_goukaku::bind(ClassBuilder<WDC_goukaku>& b) { bindCharWheel(b); }

} // namespace bm::game
