/*
 * Registers the checker with four labels, as its answer has four katakana.
 */
#include "game/boards/WDA_pandamanposter_harumaki.h"

namespace bm::game {

void WDA_pandamanposter_harumaki::bind(ClassBuilder<WDA_pandamanposter_harumaki>& b) {
    bindWordChecker(b, 4);
}

} // namespace bm::game
