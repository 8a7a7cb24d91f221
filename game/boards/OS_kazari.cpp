#include "game/boards/OS_kazari.h"

namespace bm::game {

void OS_kazari::hidePressedLooks() {
    for (SceneObject* o : downs()) hide(o);
}

void OS_kazari::pressLook(int type) {
    auto i = static_cast<std::size_t>(type);
    show(downs()[i]);
    hide(ups()[i]);
}

void OS_kazari::restLook() {
    for (SceneObject* o : ups()) show(o);
    for (SceneObject* o : downs()) hide(o);
}

void registerOS_kazari(Registry& r) {
    registerPressOrderBoard<OS_kazari>(r, OS_kazari::kClass)
        .field("imageup1", &OS_kazari::imageup1)
        .field("imageup2", &OS_kazari::imageup2)
        .field("imageup3", &OS_kazari::imageup3)
        .field("imageup4", &OS_kazari::imageup4)
        .field("imagedown1", &OS_kazari::imagedown1)
        .field("imagedown2", &OS_kazari::imagedown2)
        .field("imagedown3", &OS_kazari::imagedown3)
        .field("imagedown4", &OS_kazari::imagedown4);
}

} // namespace bm::game
