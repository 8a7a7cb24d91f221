#include "game/boards/IM_greenpeace.h"

namespace bm::game {

void registerIM_greenpeace(Registry& r) { registerMarkBoard<IM_greenpeace>(r, IM_greenpeace::kClass); }

} // namespace bm::game
