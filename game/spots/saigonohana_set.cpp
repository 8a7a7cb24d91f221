#include "game/spots/saigonohana_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void saigonohana_set::start() {
    if (used(kItem)) saveopen();
}

void saigonohana_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
    hide(Closeomake1);
    hide(Closeomake2);
}

void saigonohana_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    invoke("DelayMethod3", 3.0);
    hide(Close);
    hide(Closeomake1);
    hide(Closeomake2);
}

void saigonohana_set::DelayMethod1() {
    hide(Close2);
}

void saigonohana_set::DelayMethod2() {
    se(24);
    hide(Close3);
}

void saigonohana_set::DelayMethod3() {
    stopSe();
    giveArrowsAndBar();
    se(11);
    hide(Close4);
}

void registerSaigonohana_set(Registry& r) {
    registerClass<saigonohana_set>(r, saigonohana_set::kClass)
        .op("OnThis", &saigonohana_set::OnThis)
        .op("DelayMethod1", &saigonohana_set::DelayMethod1)
        .op("DelayMethod2", &saigonohana_set::DelayMethod2)
        .op("DelayMethod3", &saigonohana_set::DelayMethod3)
        .field("Close", &saigonohana_set::Close)
        .field("Close2", &saigonohana_set::Close2)
        .field("Close3", &saigonohana_set::Close3)
        .field("Close4", &saigonohana_set::Close4)
        .field("Closeomake1", &saigonohana_set::Closeomake1)
        .field("Closeomake2", &saigonohana_set::Closeomake2)
        .field("buttonoff", &saigonohana_set::buttonoff)
        .field("backArrow", &saigonohana_set::backArrow)
        .field("Slotopanel", &saigonohana_set::Slotopanel);
}

} // namespace bm::game
