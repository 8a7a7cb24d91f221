#include "game/boards/WDC_mado_hope.h"

namespace bm::game {

void registerWDC_mado_hope(Registry& r) { registerCharWheel<WDC_mado_hope>(r, WDC_mado_hope::kClass); }

} // namespace bm::game
