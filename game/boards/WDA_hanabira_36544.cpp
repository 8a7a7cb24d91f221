/*
 * Registers the checker with all five labels, matching its five answer strings.
 */
#include "game/boards/WDA_hanabira_36544.h"

namespace bm::game {

void WDA_hanabira_36544::bind(ClassBuilder<WDA_hanabira_36544>& b) { bindWordChecker(b, 5); }

} // namespace bm::game
