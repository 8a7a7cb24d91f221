/*
 * Registers the checker with four labels, one for each digit of 2, 3, 7, 5.
 */
#include "game/boards/WDA_kagami_suuzi.h"

namespace bm::game {

void WDA_kagami_suuzi::bind(ClassBuilder<WDA_kagami_suuzi>& b) { bindWordChecker(b, 4); }

} // namespace bm::game
