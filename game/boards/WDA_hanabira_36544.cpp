#include "game/boards/WDA_hanabira_36544.h"

namespace bm::game {

void registerWDA_hanabira_36544(Registry& r) { registerWordChecker<WDA_hanabira_36544>(r, WDA_hanabira_36544::kClass, 5); }

} // namespace bm::game
