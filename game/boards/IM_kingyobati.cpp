#include "game/boards/IM_kingyobati.h"

namespace bm::game {

void registerIM_kingyobati(Registry& r) { registerMarkBoard<IM_kingyobati>(r, IM_kingyobati::kClass); }

} // namespace bm::game
