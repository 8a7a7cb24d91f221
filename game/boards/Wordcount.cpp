/*
 * Registers the counter through bindDigitCounter; its sound and top digit are constructor
 * arguments.
 */
#include "game/boards/Wordcount.h"

namespace bm::game {

void Wordcount::bind(ClassBuilder<Wordcount>& b) { bindDigitCounter(b); }

} // namespace bm::game
