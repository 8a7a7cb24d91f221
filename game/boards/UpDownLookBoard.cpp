/*
 * Swaps a button's raised and pressed looks by showing one object and hiding its twin.
 */
#include "game/boards/UpDownLookBoard.h"

namespace bm::game {

void UpDownLookBoard::hidePressedLooks() {
    for (SceneObject* o : downs()) hide(o);
}

void UpDownLookBoard::pressLook(int type) {
    // type indexes both four-entry arrays, so it must be 0 to 3; 2 shows imagedown3 and hides
    // imageup3.
    auto i = static_cast<std::size_t>(type);
    show(downs()[i]);
    hide(ups()[i]);
}

void UpDownLookBoard::restLook() {
    for (SceneObject* o : ups()) show(o);
    for (SceneObject* o : downs()) hide(o);
}

} // namespace bm::game
