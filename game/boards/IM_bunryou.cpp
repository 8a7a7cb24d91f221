#include "game/boards/IM_bunryou.h"

namespace bm::game {

void registerIM_bunryou(Registry& r) { registerMarkBoard<IM_bunryou>(r, IM_bunryou::kClass); }

} // namespace bm::game
