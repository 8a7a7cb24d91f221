#include "game/spots/saigonokagi_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void saigonokagi_set::start() {
    if (used(kItem)) saveopen();
}

void saigonokagi_set::saveopen() {
    hide(Close);
    hide(Close2);
}

void saigonokagi_set::OnThis() {
    if (!selected(kItem)) {
        se(17);
        return;
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
}

void saigonokagi_set::DelayMethod1() {
    engine().callInstance("aPanelChanger", "panel3move1");
    giveArrowsAndBar();
    se(11);
    hide(Close);
    hide(Close2);
}

void registerSaigonokagi_set(Registry& r) {
    registerClass<saigonokagi_set>(r, saigonokagi_set::kClass)
        .op("OnThis", &saigonokagi_set::OnThis)
        .op("DelayMethod1", &saigonokagi_set::DelayMethod1)
        .field("Close", &saigonokagi_set::Close)
        .field("Close2", &saigonokagi_set::Close2)
        .field("buttonoff", &saigonokagi_set::buttonoff)
        .field("backArrow", &saigonokagi_set::backArrow)
        .field("Slotopanel", &saigonokagi_set::Slotopanel);
}

} // namespace bm::game
