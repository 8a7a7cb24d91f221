#include "game/boards/WDA_last_goukaku.h"

namespace bm::game {

void registerWDA_last_goukaku(Registry& r) { registerWordChecker<WDA_last_goukaku>(r, WDA_last_goukaku::kClass, 4); }

} // namespace bm::game
