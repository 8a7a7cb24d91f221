/*
 * Registers the wheel through bindCharWheel; its thirteen katakana come from the constructor.
 */
#include "game/boards/WDC_pandamanposter_harumaki.h"

namespace bm::game {

void WDC_pandamanposter_harumaki::bind(ClassBuilder<WDC_pandamanposter_harumaki>& b) {
    bindCharWheel(b);
}

} // namespace bm::game
