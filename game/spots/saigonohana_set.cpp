/*
 * Placing the item clears six covers in four stages: Close and the two Closeomake objects at once,
 * then Close2, Close3 and Close4 a second apart. The arrows and bar return only with the last
 * stage. If the item was used before, start calls saveopen, which hides the same six together.
 */
#include "game/spots/saigonohana_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void saigonohana_set::start() {
    if (used(kItem)) saveopen();
}

void saigonohana_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
    hide(Closeomake1);
    hide(Closeomake2);
}

void saigonohana_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    invoke("DelayMethod3", 3.0);
    hide(Close);
    hide(Closeomake1);
    hide(Closeomake2);
}

void saigonohana_set::DelayMethod1() { hide(Close2); }

void saigonohana_set::DelayMethod2() {
    sound::effect(engine(), 24);
    hide(Close3);
}

// Has to stay the latest of the queued steps: it returns the controls, so a step timed after it
// would run while the player can already act.
void saigonohana_set::DelayMethod3() {
    sound::StopClick(engine());
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(Close4);
}

void saigonohana_set::bind(ClassBuilder<saigonohana_set>& b) {
    b.op<&saigonohana_set::OnThis>()
        .op<&saigonohana_set::DelayMethod1>()
        .op<&saigonohana_set::DelayMethod2>()
        .op<&saigonohana_set::DelayMethod3>()
        .field<&saigonohana_set::Close>()
        .field<&saigonohana_set::Close2>()
        .field<&saigonohana_set::Close3>()
        .field<&saigonohana_set::Close4>()
        .field<&saigonohana_set::Closeomake1>()
        .field<&saigonohana_set::Closeomake2>()
        .field<&saigonohana_set::buttonoff>()
        .field<&saigonohana_set::backArrow>()
        .field<&saigonohana_set::Slotopanel>();
}

} // namespace bm::game
