/*
 * Registers the checker with three labels, since its answer is 4, 2, 6.
 */
#include "game/boards/WDA_topping_suuzi.h"

namespace bm::game {

void WDA_topping_suuzi::bind(ClassBuilder<WDA_topping_suuzi>& b) { bindWordChecker(b, 3); }

} // namespace bm::game
