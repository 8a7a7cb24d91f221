/*
 * Binds this box with the shared TalkBox set and adds nothing.
 */
#include "game/story/TALKMANAGER0.h"

namespace bm::game {

void TALKMANAGER0::bind(ClassBuilder<TALKMANAGER0>& b) { bindTalkBox(b); }

} // namespace bm::game
