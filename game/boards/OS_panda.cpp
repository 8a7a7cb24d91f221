/*
 * Swaps each doll between its resting and pressed look. OnButton passes on only types 0 and 1, so
 * the else branch is the right doll.
 */
#include "game/boards/OS_panda.h"

namespace bm::game {

void OS_panda::pressLook(int type) {
    if (type == 0) {
        show(left2);
        hide(left);
    } else {
        show(right2);
        hide(right);
    }
}

void OS_panda::restLook() {
    show(right);
    show(left);
    hide(right2);
    hide(left2);
}

void OS_panda::bind(ClassBuilder<OS_panda>& b) {
    bindPressOrderBoard(b)
        .field<&OS_panda::right>()
        .field<&OS_panda::left>()
        .field<&OS_panda::right2>()
        .field<&OS_panda::left2>();
}

} // namespace bm::game
