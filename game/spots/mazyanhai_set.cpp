#include "game/spots/mazyanhai_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void mazyanhai_set::start() {
    if (used(kItem)) saveopen();
}

void mazyanhai_set::saveopen() {
    hide(Close);
}

void mazyanhai_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    hideArrowsAndBar();
    show(buttonoff); // the guard of this spot's sequence
    invoke("DelayMethod1", 1.0);
    hide(Close);
}

void mazyanhai_set::DelayMethod1() {
    giveArrowsAndBar();
    se(11);
    hide(buttonoff);
}

void registerMazyanhai_set(Registry& r) {
    registerClass<mazyanhai_set>(r, mazyanhai_set::kClass)
        .op("OnThis", &mazyanhai_set::OnThis)
        .op("DelayMethod1", &mazyanhai_set::DelayMethod1)
        .field("Close", &mazyanhai_set::Close)
        .field("buttonoff", &mazyanhai_set::buttonoff)
        .field("backArrow", &mazyanhai_set::backArrow)
        .field("Slotopanel", &mazyanhai_set::Slotopanel);
}

} // namespace bm::game
