/*
 * Swaps Close for two Tama objects as soon as the item is placed, then shows animon and returns
 * the controls a second later. A start with the item used makes the same swap at once.
 */
#include "game/spots/tama_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void tama_set::start() {
    // These hides must come before the used check, since saveopen shows both Tama objects again.
    hide(animon);
    hide(Tama1);
    hide(Tama2);
    if (used(kItem)) saveopen();
}

void tama_set::saveopen() {
    show(Tama1);
    show(Tama2);
    hide(Close);
}

void tama_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(animon);
    hide(Close);
    show(Tama1);
    show(Tama2);
}

void tama_set::DelayMethod1() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    show(animon);
}

void tama_set::bind(ClassBuilder<tama_set>& b) {
    b.op<&tama_set::OnThis>()
        .op<&tama_set::DelayMethod1>()
        .field<&tama_set::Close>()
        .field<&tama_set::Tama1>()
        .field<&tama_set::Tama2>()
        .field<&tama_set::animon>()
        .field<&tama_set::buttonoff>()
        .field<&tama_set::backArrow>()
        .field<&tama_set::Slotopanel>();
}

} // namespace bm::game
