#include "game/spots/kyuusu_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void kyuusu_set::start() {
    hide(kyusu1);
    if (used(kItem)) saveopen();
}

void kyuusu_set::saveopen() {
    show(kyusu1);
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
}

void kyuusu_set::OnThis() {
    if (!selected(kItem)) {
        say(messageText);
        se(3);
        return;
    }
    placeSelected(kItem, 20);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    invoke("DelayMethod3", 3.0);
    hide(Close);
}

void kyuusu_set::DelayMethod1() {
    hide(Close2);
}

void kyuusu_set::DelayMethod2() {
    hide(Close3);
}

void kyuusu_set::DelayMethod3() {
    stopSe();
    giveArrowsAndBar();
    show(kyusu1);
    se(11);
    hide(Close4);
}

void registerKyuusu_set(Registry& r) {
    registerClass<kyuusu_set>(r, kyuusu_set::kClass)
        .op("OnThis", &kyuusu_set::OnThis)
        .op("DelayMethod1", &kyuusu_set::DelayMethod1)
        .op("DelayMethod2", &kyuusu_set::DelayMethod2)
        .op("DelayMethod3", &kyuusu_set::DelayMethod3)
        .field("Close", &kyuusu_set::Close)
        .field("Close2", &kyuusu_set::Close2)
        .field("Close3", &kyuusu_set::Close3)
        .field("Close4", &kyuusu_set::Close4)
        .field("kyusu1", &kyuusu_set::kyusu1)
        .field("buttonoff", &kyuusu_set::buttonoff)
        .field("backArrow", &kyuusu_set::backArrow)
        .field("Slotopanel", &kyuusu_set::Slotopanel)
        .field("messageText", &kyuusu_set::messageText);
}

} // namespace bm::game
