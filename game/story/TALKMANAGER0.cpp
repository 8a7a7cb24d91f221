#include "game/story/TALKMANAGER0.h"

namespace bm::game {

void registerTALKMANAGER0(Registry& r) { registerTalkBoxClass<TALKMANAGER0>(r, TALKMANAGER0::kClass); }

} // namespace bm::game
