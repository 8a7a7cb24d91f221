#include "game/boards/WDA_trust.h"

namespace bm::game {

void registerWDA_trust(Registry& r) { registerWordChecker<WDA_trust>(r, WDA_trust::kClass, 5); }

} // namespace bm::game
