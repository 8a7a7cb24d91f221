#include "game/boards/IM_hanabira.h"

namespace bm::game {

void registerIM_hanabira(Registry& r) { registerMarkBoard<IM_hanabira>(r, IM_hanabira::kClass); }

} // namespace bm::game
