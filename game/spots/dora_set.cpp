#include "game/spots/dora_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void dora_set::start() {
    hide(dora);
    hide(dora2);
    if (used(kItem)) saveopen();
}

void dora_set::saveopen() {
    show(dora);
    show(dora2);
    hide(Close);
    hide(Close2);
}

void dora_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(Close);
    hide(Close2);
}

void dora_set::DelayMethod1() {
    giveArrowsAndBar();
    se(11);
    show(dora);
    show(dora2);
}

void registerDora_set(Registry& r) {
    registerClass<dora_set>(r, dora_set::kClass)
        .op("OnThis", &dora_set::OnThis)
        .op("DelayMethod1", &dora_set::DelayMethod1)
        .field("Close", &dora_set::Close)
        .field("Close2", &dora_set::Close2)
        .field("dora", &dora_set::dora)
        .field("dora2", &dora_set::dora2)
        .field("buttonoff", &dora_set::buttonoff)
        .field("backArrow", &dora_set::backArrow)
        .field("Slotopanel", &dora_set::Slotopanel);
}

} // namespace bm::game
