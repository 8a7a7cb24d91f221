/*
 * Runs the use of `kyuusu` in four stages under one sound. Effect 20 starts in OnThis and is left
 * alone until DelayMethod3, while the four Close objects go one by one at 0, 1.0, 2.0 and 3.0.
 * kyusu1 appears with the last.
 */
#include "game/spots/kyuusu_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void kyuusu_set::start() {
    hide(kyusu1);
    if (used(kItem)) saveopen();
}

void kyuusu_set::saveopen() {
    show(kyusu1);
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
}

void kyuusu_set::OnThis() {
    // Whatever fails this check, a missing bar included, gets the remark and effect 3.
    if (!selected(kItem)) {
        say(messageText);
        sound::effect(engine(), 3);
        return;
    }
    placeSelected(kItem, 20);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    invoke("DelayMethod3", 3.0);
    hide(Close);
}

void kyuusu_set::DelayMethod1() { hide(Close2); }

void kyuusu_set::DelayMethod2() { hide(Close3); }

void kyuusu_set::DelayMethod3() {
    // Stops effect 20 before effect 11 starts, so the closing sound is not cut.
    sound::StopClick(engine());
    giveArrowsAndBar();
    show(kyusu1);
    sound::effect(engine(), 11);
    hide(Close4);
}

void kyuusu_set::bind(ClassBuilder<kyuusu_set>& b) {
    b.op<&kyuusu_set::OnThis>()
        .op<&kyuusu_set::DelayMethod1>()
        .op<&kyuusu_set::DelayMethod2>()
        .op<&kyuusu_set::DelayMethod3>()
        .field<&kyuusu_set::Close>()
        .field<&kyuusu_set::Close2>()
        .field<&kyuusu_set::Close3>()
        .field<&kyuusu_set::Close4>()
        .field<&kyuusu_set::kyusu1>()
        .field<&kyuusu_set::buttonoff>()
        .field<&kyuusu_set::backArrow>()
        .field<&kyuusu_set::Slotopanel>()
        .field<&kyuusu_set::messageText>();
}

} // namespace bm::game
