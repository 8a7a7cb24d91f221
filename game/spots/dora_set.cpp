/*
 * Runs the use of `dora` in two stages. OnThis hides both Close objects at once, and DelayMethod1
 * shows dora and dora2, so during the delay neither pair is shown. start jumps to the end state
 * when the item was used.
 */
#include "game/spots/dora_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void dora_set::start() {
    hide(dora);
    hide(dora2);
    // Comes after the hides, which would otherwise undo what saveopen shows.
    if (used(kItem)) saveopen();
}

void dora_set::saveopen() {
    show(dora);
    show(dora2);
    hide(Close);
    hide(Close2);
}

void dora_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(Close);
    hide(Close2);
}

void dora_set::DelayMethod1() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    show(dora);
    show(dora2);
}

void dora_set::bind(ClassBuilder<dora_set>& b) {
    b.op<&dora_set::OnThis>()
        .op<&dora_set::DelayMethod1>()
        .field<&dora_set::Close>()
        .field<&dora_set::Close2>()
        .field<&dora_set::dora>()
        .field<&dora_set::dora2>()
        .field<&dora_set::buttonoff>()
        .field<&dora_set::backArrow>()
        .field<&dora_set::Slotopanel>();
}

} // namespace bm::game
