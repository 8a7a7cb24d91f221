#include "game/boards/WDC_trsut.h"

namespace bm::game {

void registerWDC_trsut(Registry& r) { registerCharWheel<WDC_trsut>(r, WDC_trsut::kClass); }

} // namespace bm::game
