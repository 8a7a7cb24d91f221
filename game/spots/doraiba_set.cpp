#include "game/spots/doraiba_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void doraiba_set::start() {
    if (used(kItem)) saveopen();
}

void doraiba_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Closenezi);
}

void doraiba_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    hide(Close);
}

void doraiba_set::DelayMethod1() {
    hide(Close2);
}

void doraiba_set::DelayMethod2() {
    giveArrowsAndBar();
    se(11);
    hide(Close3);
    hide(Closenezi);
}

void registerDoraiba_set(Registry& r) {
    registerClass<doraiba_set>(r, doraiba_set::kClass)
        .op("OnThis", &doraiba_set::OnThis)
        .op("DelayMethod1", &doraiba_set::DelayMethod1)
        .op("DelayMethod2", &doraiba_set::DelayMethod2)
        .field("Close", &doraiba_set::Close)
        .field("Close2", &doraiba_set::Close2)
        .field("Close3", &doraiba_set::Close3)
        .field("Closenezi", &doraiba_set::Closenezi)
        .field("buttonoff", &doraiba_set::buttonoff)
        .field("backArrow", &doraiba_set::backArrow)
        .field("Slotopanel", &doraiba_set::Slotopanel);
}

} // namespace bm::game
