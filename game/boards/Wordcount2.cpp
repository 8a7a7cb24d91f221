#include "game/boards/Wordcount2.h"

namespace bm::game {

void registerWordcount2(Registry& r) { registerDigitCounter<Wordcount2>(r, Wordcount2::kClass); }

} // namespace bm::game
