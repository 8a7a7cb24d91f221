/*
 * Registers the checker with labels answer1 to answer4, one per letter.
 */
#include "game/boards/WDA_hope.h"

namespace bm::game {

void WDA_hope::bind(ClassBuilder<WDA_hope>& b) { bindWordChecker(b, 4); }

} // namespace bm::game
