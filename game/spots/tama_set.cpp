#include "game/spots/tama_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void tama_set::start() {
    hide(animon);
    hide(Tama1);
    hide(Tama2);
    if (used(kItem)) saveopen();
}

void tama_set::saveopen() {
    show(Tama1);
    show(Tama2);
    hide(Close);
}

void tama_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(animon);
    hide(Close);
    show(Tama1);
    show(Tama2);
}

void tama_set::DelayMethod1() {
    giveArrowsAndBar();
    se(11);
    show(animon);
}

void registerTama_set(Registry& r) {
    registerClass<tama_set>(r, tama_set::kClass)
        .op("OnThis", &tama_set::OnThis)
        .op("DelayMethod1", &tama_set::DelayMethod1)
        .field("Close", &tama_set::Close)
        .field("Tama1", &tama_set::Tama1)
        .field("Tama2", &tama_set::Tama2)
        .field("animon", &tama_set::animon)
        .field("buttonoff", &tama_set::buttonoff)
        .field("backArrow", &tama_set::backArrow)
        .field("Slotopanel", &tama_set::Slotopanel);
}

} // namespace bm::game
