/*
 * Hides a stack of six covers one by one, a second apart, once the matching item is placed. OnThis
 * hides the first and queues five delayed steps that each hide the next; the last step also gives
 * back the arrows and bar. When the item was used before, start has saveopen hide all six at once,
 * so both paths must end in the same look.
 */
#include "game/spots/mabodouhu_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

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
    // All five delays count from this tap, not from one another, so the steps fall one second
    // apart.
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    invoke("DelayMethod3", 3.0);
    invoke("DelayMethod4", 4.0);
    invoke("DelayMethod5", 5.0);
    hide(Close);
}

void mabodouhu_set::DelayMethod1() {
    sound::effect(engine(), 24);
    hide(Close2);
}

void mabodouhu_set::DelayMethod2() { hide(Close3); }

void mabodouhu_set::DelayMethod3() { hide(Close4); }

void mabodouhu_set::DelayMethod4() { hide(Close5); }

void mabodouhu_set::DelayMethod5() {
    sound::StopClick(engine());
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(Close6);
}

void mabodouhu_set::bind(ClassBuilder<mabodouhu_set>& b) {
    b.op<&mabodouhu_set::OnThis>()
        .op<&mabodouhu_set::DelayMethod1>()
        .op<&mabodouhu_set::DelayMethod2>()
        .op<&mabodouhu_set::DelayMethod3>()
        .op<&mabodouhu_set::DelayMethod4>()
        .op<&mabodouhu_set::DelayMethod5>()
        .field<&mabodouhu_set::Close>()
        .field<&mabodouhu_set::Close2>()
        .field<&mabodouhu_set::Close3>()
        .field<&mabodouhu_set::Close4>()
        .field<&mabodouhu_set::Close5>()
        .field<&mabodouhu_set::Close6>()
        .field<&mabodouhu_set::buttonoff>()
        .field<&mabodouhu_set::backArrow>()
        .field<&mabodouhu_set::Slotopanel>();
}

} // namespace bm::game
