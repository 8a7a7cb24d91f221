#include "game/boards/WDA_hope.h"

namespace bm::game {

void registerWDA_hope(Registry& r) { registerWordChecker<WDA_hope>(r, WDA_hope::kClass, 4); }

} // namespace bm::game
