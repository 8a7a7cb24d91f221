#include "game/boards/Wordcount3.h"

namespace bm::game {

void registerWordcount3(Registry& r) { registerDigitCounter<Wordcount3>(r, Wordcount3::kClass); }

} // namespace bm::game
