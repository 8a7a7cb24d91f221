/*
 * Registers the counter through bindDigitCounter; the limit of 6 is set in the constructor.
 */
#include "game/boards/Wordcount3.h"

namespace bm::game {

void Wordcount3::bind(ClassBuilder<Wordcount3>& b) { bindDigitCounter(b); }

} // namespace bm::game
