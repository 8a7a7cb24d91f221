/*
 * Registers the Chinese shelf's bindings, all of them from bindMarkBoard.
 */
#include "game/boards/IM_tyuukadana.h"

namespace bm::game {

void IM_tyuukadana::bind(ClassBuilder<IM_tyuukadana>& b) { bindMarkBoard(b); }

} // namespace bm::game
