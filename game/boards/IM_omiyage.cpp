#include "game/boards/IM_omiyage.h"

namespace bm::game {

void registerIM_omiyage(Registry& r) { registerMarkBoard<IM_omiyage>(r, IM_omiyage::kClass); }

} // namespace bm::game
