/*
 * Registers the checker with four labels; a fifth would go unread by CheckClear.
 */
#include "game/boards/WDA_syuuzi_4989.h"

namespace bm::game {

void WDA_syuuzi_4989::bind(ClassBuilder<WDA_syuuzi_4989>& b) { bindWordChecker(b, 4); }

} // namespace bm::game
