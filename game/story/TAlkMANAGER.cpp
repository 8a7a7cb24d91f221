/*
 * Uses the shared TalkBox binding, with no members of its own.
 */
#include "game/story/TAlkMANAGER.h"

namespace bm::game {

void TAlkMANAGER::bind(ClassBuilder<TAlkMANAGER>& b) { bindTalkBox(b); }

} // namespace bm::game
