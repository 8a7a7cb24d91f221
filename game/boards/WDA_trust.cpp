/*
 * Registers the checker with five labels; both T's have their own label.
 */
#include "game/boards/WDA_trust.h"

namespace bm::game {

void WDA_trust::bind(ClassBuilder<WDA_trust>& b) { bindWordChecker(b, 5); }

} // namespace bm::game
