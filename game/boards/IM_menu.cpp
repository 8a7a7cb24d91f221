/*
 * Adds Close2 to the shared mark-board bindings, so scenes can set it.
 */
#include "game/boards/IM_menu.h"

namespace bm::game {

void IM_menu::bind(ClassBuilder<IM_menu>& b) { bindMarkBoard(b).field<&IM_menu::Close2>(); }

} // namespace bm::game
