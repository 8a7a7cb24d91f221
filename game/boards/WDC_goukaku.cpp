#include "game/boards/WDC_goukaku.h"

namespace bm::game {

void registerWDC_goukaku(Registry& r) { registerCharWheel<WDC_goukaku>(r, WDC_goukaku::kClass); }

} // namespace bm::game
