#include "game/boards/OS_kyonsypanda.h"

namespace bm::game {

void OS_kyonsypanda::hidePressedLooks() {
    for (SceneObject* o : downs()) hide(o);
}

void OS_kyonsypanda::pressLook(int type) {
    auto i = static_cast<std::size_t>(type);
    show(downs()[i]);
    hide(ups()[i]);
}

void OS_kyonsypanda::restLook() {
    for (SceneObject* o : ups()) show(o);
    for (SceneObject* o : downs()) hide(o);
}

void registerOS_kyonsypanda(Registry& r) {
    registerPressOrderBoard<OS_kyonsypanda>(r, OS_kyonsypanda::kClass)
        .field("imageup1", &OS_kyonsypanda::imageup1)
        .field("imageup2", &OS_kyonsypanda::imageup2)
        .field("imageup3", &OS_kyonsypanda::imageup3)
        .field("imageup4", &OS_kyonsypanda::imageup4)
        .field("imagedown1", &OS_kyonsypanda::imagedown1)
        .field("imagedown2", &OS_kyonsypanda::imagedown2)
        .field("imagedown3", &OS_kyonsypanda::imagedown3)
        .field("imagedown4", &OS_kyonsypanda::imagedown4);
}

} // namespace bm::game
