/*
 * Registers the counter through bindDigitCounter, adding no fields or operations of its own.
 */
#include "game/boards/Wordcount2.h"

namespace bm::game {

void Wordcount2::bind(ClassBuilder<Wordcount2>& b) { bindDigitCounter(b); }

} // namespace bm::game
