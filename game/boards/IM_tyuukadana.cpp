#include "game/boards/IM_tyuukadana.h"

namespace bm::game {

void registerIM_tyuukadana(Registry& r) { registerMarkBoard<IM_tyuukadana>(r, IM_tyuukadana::kClass); }

} // namespace bm::game
