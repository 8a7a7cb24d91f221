#include "game/boards/IM_hasiire.h"

namespace bm::game {

void registerIM_hasiire(Registry& r) { registerMarkBoard<IM_hasiire>(r, IM_hasiire::kClass); }

} // namespace bm::game
