/*
 * Runs the gong board's looks and its staged opening. After a solve the covers go one by one
 * through DelayMethod1, 4, 5 and 6, and only the last step brings back the controls. saveopen
 * jumps straight to the open state.
 */
#include "game/boards/OS_dora.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void OS_dora::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Close4);
    show(itemOn);
}

void OS_dora::pressLook(int type) {
    if (type == 0) hide(osihide);
    if (type == 1) hide(osihide2);
    if (type == 2) hide(osihide3);
}

void OS_dora::restLook() {
    show(osihide);
    show(osihide2);
    show(osihide3);
}

void OS_dora::scheduleOpening() {
    invoke("DelayMethod4", 2.0);
    invoke("DelayMethod5", 3.0);
    invoke("DelayMethod6", 4.0);
}

// Replaces the base step, which would show Arrow and Slotpanel while three covers are still
// closed; DelayMethod6 shows them at 4 seconds.
void OS_dora::DelayMethod1() {
    hide(Close);
    sound::effect(engine(), 13);
}

void OS_dora::DelayMethod6() {
    hide(Close4);
    sound::effect(engine(), 11);
    show(Arrow);
    show(itemOn);
    show(Slotpanel);
}

void OS_dora::bind(ClassBuilder<OS_dora>& b) {
    bindPressOrderBoard(b)
        .field<&OS_dora::Close2>()
        .field<&OS_dora::Close3>()
        .field<&OS_dora::Close4>()
        .field<&OS_dora::itemOn>()
        .field<&OS_dora::osihide>()
        .field<&OS_dora::osihide2>()
        .field<&OS_dora::osihide3>()
        .op<&OS_dora::DelayMethod4>()
        .op<&OS_dora::DelayMethod5>()
        .op<&OS_dora::DelayMethod6>();
}

} // namespace bm::game
