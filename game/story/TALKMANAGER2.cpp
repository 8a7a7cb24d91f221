#include "game/story/TALKMANAGER2.h"

namespace bm::game {

void registerTALKMANAGER2(Registry& r) { registerTalkBoxClass<TALKMANAGER2>(r, TALKMANAGER2::kClass); }

} // namespace bm::game
