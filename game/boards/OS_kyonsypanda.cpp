#include "game/boards/OS_kyonsypanda.h"

namespace bm::game {

void registerOS_kyonsypanda(Registry& r) { registerUpDownLookBoard<OS_kyonsypanda>(r, OS_kyonsypanda::kClass); }

} // namespace bm::game
