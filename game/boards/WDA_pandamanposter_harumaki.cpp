#include "game/boards/WDA_pandamanposter_harumaki.h"

namespace bm::game {

void registerWDA_pandamanposter_harumaki(Registry& r) { registerWordChecker<WDA_pandamanposter_harumaki>(r, WDA_pandamanposter_harumaki::kClass, 4); }

} // namespace bm::game
