#include "game/boards/OS_kazari.h"

namespace bm::game {

void registerOS_kazari(Registry& r) { registerUpDownLookBoard<OS_kazari>(r, OS_kazari::kClass); }

} // namespace bm::game
