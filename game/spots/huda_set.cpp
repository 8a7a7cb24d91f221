/*
 * Clears six objects in four stages once `huda` is used: one at once, one each at 1.0 and 2.0, and
 * the last three at 3.0. The arrows and the bar return with the last stage. saveopen hides all six
 * together for an item already used.
 */
#include "game/spots/huda_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void huda_set::start() {
    if (used(kItem)) saveopen();
}

void huda_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
    hide(Closekyonsy);
    hide(Closekyonsy2);
}

void huda_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    // All three delays start here, so the steps run 1.0 apart; adding a stage after the third
    // means moving giveArrowsAndBar to the new last step.
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    invoke("DelayMethod3", 3.0);
    hide(Close);
}

void huda_set::DelayMethod1() {
    hide(Close2);
    // A sound in mid-sequence; effect 11 marks the end.
    sound::effect(engine(), 16);
}

void huda_set::DelayMethod2() { hide(Close3); }

void huda_set::DelayMethod3() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(Close4);
    hide(Closekyonsy);
    hide(Closekyonsy2);
}

void huda_set::bind(ClassBuilder<huda_set>& b) {
    b.op<&huda_set::OnThis>()
        .op<&huda_set::DelayMethod1>()
        .op<&huda_set::DelayMethod2>()
        .op<&huda_set::DelayMethod3>()
        .field<&huda_set::Close>()
        .field<&huda_set::Close2>()
        .field<&huda_set::Close3>()
        .field<&huda_set::Close4>()
        .field<&huda_set::Closekyonsy>()
        .field<&huda_set::Closekyonsy2>()
        .field<&huda_set::buttonoff>()
        .field<&huda_set::backArrow>()
        .field<&huda_set::Slotopanel>();
}

} // namespace bm::game
