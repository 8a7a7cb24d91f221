#include "game/spots/huda_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void huda_set::start() {
    if (used(kItem)) saveopen();
}

void huda_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
    hide(Closekyonsy);
    hide(Closekyonsy2);
}

void huda_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    invoke("DelayMethod3", 3.0);
    hide(Close);
}

void huda_set::DelayMethod1() {
    hide(Close2);
    se(16);
}

void huda_set::DelayMethod2() {
    hide(Close3);
}

void huda_set::DelayMethod3() {
    giveArrowsAndBar();
    se(11);
    hide(Close4);
    hide(Closekyonsy);
    hide(Closekyonsy2);
}

void registerHuda_set(Registry& r) {
    registerClass<huda_set>(r, huda_set::kClass)
        .op("OnThis", &huda_set::OnThis)
        .op("DelayMethod1", &huda_set::DelayMethod1)
        .op("DelayMethod2", &huda_set::DelayMethod2)
        .op("DelayMethod3", &huda_set::DelayMethod3)
        .field("Close", &huda_set::Close)
        .field("Close2", &huda_set::Close2)
        .field("Close3", &huda_set::Close3)
        .field("Close4", &huda_set::Close4)
        .field("Closekyonsy", &huda_set::Closekyonsy)
        .field("Closekyonsy2", &huda_set::Closekyonsy2)
        .field("buttonoff", &huda_set::buttonoff)
        .field("backArrow", &huda_set::backArrow)
        .field("Slotopanel", &huda_set::Slotopanel);
}

} // namespace bm::game
