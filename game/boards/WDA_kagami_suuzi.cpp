#include "game/boards/WDA_kagami_suuzi.h"

namespace bm::game {

void registerWDA_kagami_suuzi(Registry& r) { registerWordChecker<WDA_kagami_suuzi>(r, WDA_kagami_suuzi::kClass, 4); }

} // namespace bm::game
