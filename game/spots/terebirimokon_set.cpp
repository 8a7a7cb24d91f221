#include "game/spots/terebirimokon_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void terebirimokon_set::start() {
    hide(terebion);
    hide(animterebi);
    if (used(kItem)) saveopen();
}

void terebirimokon_set::saveopen() {
    show(animterebi);
    hide(Close);
    hide(Close2);
    show(terebion);
}

void terebirimokon_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 5.0);
    hide(Close);
    hide(Close2);
    show(terebion);
    show(animterebi);
}

void terebirimokon_set::DelayMethod1() {
    giveArrowsAndBar();
    se(11);
}

void registerTerebirimokon_set(Registry& r) {
    registerClass<terebirimokon_set>(r, terebirimokon_set::kClass)
        .op("OnThis", &terebirimokon_set::OnThis)
        .op("DelayMethod1", &terebirimokon_set::DelayMethod1)
        .field("Close", &terebirimokon_set::Close)
        .field("Close2", &terebirimokon_set::Close2)
        .field("terebion", &terebirimokon_set::terebion)
        .field("animterebi", &terebirimokon_set::animterebi)
        .field("buttonoff", &terebirimokon_set::buttonoff)
        .field("backArrow", &terebirimokon_set::backArrow)
        .field("Slotopanel", &terebirimokon_set::Slotopanel);
}

} // namespace bm::game
