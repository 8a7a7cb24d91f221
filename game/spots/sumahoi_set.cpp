#include "game/spots/sumahoi_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void sumahoi_set::start() {
    hide(Closeanim);
    if (used(kItem)) saveopen();
}

void sumahoi_set::saveopen() {
    hide(Close);
    hide(Close3);
    hide(Close2);
}

void sumahoi_set::OnThis() {
    if (!selected(kItem)) return;
    placeSelected(kItem, 3);
    hideArrowsAndBar();
    hide(Close);
    hide(buttonitem);
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 3.5);
}

void sumahoi_set::DelayMethod1() {
    se(30);
    hide(Close2);
}

void sumahoi_set::DelayMethod2() {
    show(Closeanim); // the roulette starts
    se(31);
    hide(Close3);
}

void sumahoi_set::stoprulet() {
    stopSe();
    hide(Closeanim);
    show(buttonitem);
    se(32);
}

void sumahoi_set::slotpanelon() { giveArrowsAndBar(); }

void registerSumahoi_set(Registry& r) {
    registerClass<sumahoi_set>(r, sumahoi_set::kClass)
        .op("OnThis", &sumahoi_set::OnThis)
        .op("DelayMethod1", &sumahoi_set::DelayMethod1)
        .op("DelayMethod2", &sumahoi_set::DelayMethod2)
        .op("stoprulet", &sumahoi_set::stoprulet)
        .op("slotpanelon", &sumahoi_set::slotpanelon)
        .field("Close", &sumahoi_set::Close)
        .field("Close2", &sumahoi_set::Close2)
        .field("Close3", &sumahoi_set::Close3)
        .field("Closeanim", &sumahoi_set::Closeanim)
        .field("buttonitem", &sumahoi_set::buttonitem)
        .field("backArrow", &sumahoi_set::backArrow)
        .field("Slotopanel", &sumahoi_set::Slotopanel);
}

} // namespace bm::game
