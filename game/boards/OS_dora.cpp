#include "game/boards/OS_dora.h"

namespace bm::game {

void OS_dora::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
    show(itemOn);
}

void OS_dora::pressLook(int type) {
    if (type == 0) hide(osihide);
    if (type == 1) hide(osihide2);
    if (type == 2) hide(osihide3);
}

void OS_dora::restLook() {
    show(osihide);
    show(osihide2);
    show(osihide3);
}

void OS_dora::scheduleOpening() {
    invoke("DelayMethod4", 2.0);
    invoke("DelayMethod5", 3.0);
    invoke("DelayMethod6", 4.0);
}

void OS_dora::DelayMethod1() {
    hide(Close);
    effect(13);
}

void OS_dora::DelayMethod6() {
    hide(Close4);
    effect(11);
    show(Arrow);
    show(itemOn);
    show(Slotpanel);
}

void registerOS_dora(Registry& r) {
    registerPressOrderBoard<OS_dora>(r, OS_dora::kClass)
        .field("Close2", &OS_dora::Close2)
        .field("Close3", &OS_dora::Close3)
        .field("Close4", &OS_dora::Close4)
        .field("itemOn", &OS_dora::itemOn)
        .field("osihide", &OS_dora::osihide)
        .field("osihide2", &OS_dora::osihide2)
        .field("osihide3", &OS_dora::osihide3)
        .op("DelayMethod4", &OS_dora::DelayMethod4)
        .op("DelayMethod5", &OS_dora::DelayMethod5)
        .op("DelayMethod6", &OS_dora::DelayMethod6);
}

} // namespace bm::game
