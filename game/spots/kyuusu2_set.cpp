/*
 * Runs the use of `kyuusu2` with the visible change at the end: OnThis starts effect 20 and hides
 * the controls, while otya replaces both Close objects in DelayMethod1. start sets that same end
 * state for a used item.
 */
#include "game/spots/kyuusu2_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void kyuusu2_set::start() {
    hide(otya);
    if (used(kItem)) saveopen();
}

void kyuusu2_set::saveopen() {
    show(otya);
    hide(Close);
    hide(Close2);
}

void kyuusu2_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 20);
    beginSequence();
    invoke("DelayMethod1", 1.0);
}

void kyuusu2_set::DelayMethod1() {
    // Cuts effect 20 first; after effect 11 it would silence the closing sound.
    sound::StopClick(engine());
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    show(otya);
    hide(Close);
    hide(Close2);
}

void kyuusu2_set::bind(ClassBuilder<kyuusu2_set>& b) {
    b.op<&kyuusu2_set::OnThis>()
        .op<&kyuusu2_set::DelayMethod1>()
        .field<&kyuusu2_set::Close>()
        .field<&kyuusu2_set::Close2>()
        .field<&kyuusu2_set::otya>()
        .field<&kyuusu2_set::buttonoff>()
        .field<&kyuusu2_set::backArrow>()
        .field<&kyuusu2_set::Slotopanel>();
}

} // namespace bm::game
