#include "game/boards/WDC_pandamanposter_harumaki.h"

namespace bm::game {

void registerWDC_pandamanposter_harumaki(Registry& r) { registerCharWheel<WDC_pandamanposter_harumaki>(r, WDC_pandamanposter_harumaki::kClass); }

} // namespace bm::game
