#include "game/spots/mabodouhu_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void mabodouhu_set::start() {
    if (used(kItem)) saveopen();
}

void mabodouhu_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
    hide(Close5);
    hide(Close6);
}

void mabodouhu_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    invoke("DelayMethod3", 3.0);
    invoke("DelayMethod4", 4.0);
    invoke("DelayMethod5", 5.0);
    hide(Close);
}

void mabodouhu_set::DelayMethod1() {
    se(24);
    hide(Close2);
}

void mabodouhu_set::DelayMethod2() {
    hide(Close3);
}

void mabodouhu_set::DelayMethod3() {
    hide(Close4);
}

void mabodouhu_set::DelayMethod4() {
    hide(Close5);
}

void mabodouhu_set::DelayMethod5() {
    stopSe();
    giveArrowsAndBar();
    se(11);
    hide(Close6);
}

void registerMabodouhu_set(Registry& r) {
    registerClass<mabodouhu_set>(r, mabodouhu_set::kClass)
        .op("OnThis", &mabodouhu_set::OnThis)
        .op("DelayMethod1", &mabodouhu_set::DelayMethod1)
        .op("DelayMethod2", &mabodouhu_set::DelayMethod2)
        .op("DelayMethod3", &mabodouhu_set::DelayMethod3)
        .op("DelayMethod4", &mabodouhu_set::DelayMethod4)
        .op("DelayMethod5", &mabodouhu_set::DelayMethod5)
        .field("Close", &mabodouhu_set::Close)
        .field("Close2", &mabodouhu_set::Close2)
        .field("Close3", &mabodouhu_set::Close3)
        .field("Close4", &mabodouhu_set::Close4)
        .field("Close5", &mabodouhu_set::Close5)
        .field("Close6", &mabodouhu_set::Close6)
        .field("buttonoff", &mabodouhu_set::buttonoff)
        .field("backArrow", &mabodouhu_set::backArrow)
        .field("Slotopanel", &mabodouhu_set::Slotopanel);
}

} // namespace bm::game
