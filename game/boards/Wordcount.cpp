#include "game/boards/Wordcount.h"

namespace bm::game {

void registerWordcount(Registry& r) { registerDigitCounter<Wordcount>(r, Wordcount::kClass); }

} // namespace bm::game
