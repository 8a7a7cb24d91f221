#include "game/boards/IM_byoubu.h"

namespace bm::game {

void registerIM_byoubu(Registry& r) { registerMarkBoard<IM_byoubu>(r, IM_byoubu::kClass); }

} // namespace bm::game
