#include "game/spots/kankiri_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void kankiri_set::start() {
    hide(bin);
    if (used(kItem)) saveopen();
}

void kankiri_set::saveopen() {
    hide(Close);
    hide(Close2);
    show(bin);
}

void kankiri_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 23);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(Close);
    hide(Close2);
    show(bin);
}

void kankiri_set::DelayMethod1() {
    giveArrowsAndBar();
    se(11);
}

void registerKankiri_set(Registry& r) {
    registerClass<kankiri_set>(r, kankiri_set::kClass)
        .op("OnThis", &kankiri_set::OnThis)
        .op("DelayMethod1", &kankiri_set::DelayMethod1)
        .field("Close", &kankiri_set::Close)
        .field("Close2", &kankiri_set::Close2)
        .field("bin", &kankiri_set::bin)
        .field("buttonoff", &kankiri_set::buttonoff)
        .field("backArrow", &kankiri_set::backArrow)
        .field("Slotopanel", &kankiri_set::Slotopanel);
}

} // namespace bm::game
