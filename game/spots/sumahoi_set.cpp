/*
 * Runs a sequence that ends by outside calls, not by a timer. After the tap, Close2 goes at 1 s,
 * and at 3.5 s Closeanim appears and Close3 goes. Closeanim then stays until stoprulet hides it,
 * and the arrows and bar stay away until slotpanelon.
 */
#include "game/spots/sumahoi_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void sumahoi_set::start() {
    // Done whether or not the item is used, as saveopen does not touch Closeanim.
    hide(Closeanim);
    if (used(kItem)) saveopen();
}

void sumahoi_set::saveopen() {
    hide(Close);
    hide(Close3);
    hide(Close2);
}

void sumahoi_set::OnThis() {
    if (!selected(kItem)) return;
    placeSelected(kItem, 3);
    hideArrowsAndBar();
    hide(Close);
    // Comes back in stoprulet, so it is absent while the roulette runs.
    hide(buttonitem);
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 3.5);
}

void sumahoi_set::DelayMethod1() {
    sound::effect(engine(), 30);
    hide(Close2);
}

void sumahoi_set::DelayMethod2() {
    show(Closeanim); // the roulette starts
    sound::effect(engine(), 31);
    hide(Close3);
}

void sumahoi_set::stoprulet() {
    sound::StopClick(engine());
    hide(Closeanim);
    show(buttonitem);
    sound::effect(engine(), 32);
}

void sumahoi_set::slotpanelon() { giveArrowsAndBar(); }

void sumahoi_set::bind(ClassBuilder<sumahoi_set>& b) {
    b.op<&sumahoi_set::OnThis>()
        .op<&sumahoi_set::DelayMethod1>()
        .op<&sumahoi_set::DelayMethod2>()
        .op<&sumahoi_set::stoprulet>()
        .op<&sumahoi_set::slotpanelon>()
        .field<&sumahoi_set::Close>()
        .field<&sumahoi_set::Close2>()
        .field<&sumahoi_set::Close3>()
        .field<&sumahoi_set::Closeanim>()
        .field<&sumahoi_set::buttonitem>()
        .field<&sumahoi_set::backArrow>()
        .field<&sumahoi_set::Slotopanel>();
}

} // namespace bm::game
