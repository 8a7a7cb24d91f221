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

void registerOS_panda(Registry& r) {
    registerPressOrderBoard<OS_panda>(r, OS_panda::kClass)
        .field("right", &OS_panda::right)
        .field("left", &OS_panda::left)
        .field("right2", &OS_panda::right2)
        .field("left2", &OS_panda::left2);
}

} // namespace bm::game
