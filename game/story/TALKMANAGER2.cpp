/*
 * Binds the shared set; the text sound comes from hasTextSound.
 */
#include "game/story/TALKMANAGER2.h"

namespace bm::game {

void TALKMANAGER2::bind(ClassBuilder<TALKMANAGER2>& b) { bindTalkBox(b); }

} // namespace bm::game
