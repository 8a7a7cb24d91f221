/*
 * Places one item, hides Close at once and gives the arrows and bar back a second later. A start
 * with the item already used goes straight to that look.
 */
#include "game/spots/mazyanhai_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void mazyanhai_set::start() {
    if (used(kItem)) saveopen();
}

void mazyanhai_set::saveopen() { hide(Close); }

void mazyanhai_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    hideArrowsAndBar();
    // DelayMethod1 has to hide buttonoff again, so the two must change together.
    show(buttonoff); // the guard of this spot's sequence
    invoke("DelayMethod1", 1.0);
    hide(Close);
}

void mazyanhai_set::DelayMethod1() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(buttonoff);
}

void mazyanhai_set::bind(ClassBuilder<mazyanhai_set>& b) {
    b.op<&mazyanhai_set::OnThis>()
        .op<&mazyanhai_set::DelayMethod1>()
        .field<&mazyanhai_set::Close>()
        .field<&mazyanhai_set::buttonoff>()
        .field<&mazyanhai_set::backArrow>()
        .field<&mazyanhai_set::Slotopanel>();
}

} // namespace bm::game
