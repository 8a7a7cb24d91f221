#include "game/boards/IM_sensu.h"

namespace bm::game {

void registerIM_sensu(Registry& r) { registerMarkBoard<IM_sensu>(r, IM_sensu::kClass); }

} // namespace bm::game
