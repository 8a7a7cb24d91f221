#include "game/boards/IM_peyoey.h"

namespace bm::game {

void registerIM_peyoey(Registry& r) { registerMarkBoard<IM_peyoey>(r, IM_peyoey::kClass); }

} // namespace bm::game
