#include "game/boards/WDA_topping_suuzi.h"

namespace bm::game {

void registerWDA_topping_suuzi(Registry& r) { registerWordChecker<WDA_topping_suuzi>(r, WDA_topping_suuzi::kClass, 3); }

} // namespace bm::game
