#include "game/boards/WDA_syuuzi_4989.h"

namespace bm::game {

void registerWDA_syuuzi_4989(Registry& r) { registerWordChecker<WDA_syuuzi_4989>(r, WDA_syuuzi_4989::kClass, 4); }

} // namespace bm::game
