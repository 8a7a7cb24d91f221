/*
 * Registers the checker with four labels, one for each kana of its answer.
 */
#include "game/boards/WDA_last_goukaku.h"

namespace bm::game {

void WDA_last_goukaku::bind(ClassBuilder<WDA_last_goukaku>& b) { bindWordChecker(b, 4); }

} // namespace bm::game
