/*
 * Changes the whole look at once when `kankiri` is used: both Close objects go and bin appears in
 * OnThis. The delayed step only plays effect 11 and returns the controls, so its delay is how long
 * they stay away.
 */
#include "game/spots/kankiri_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void kankiri_set::start() {
    hide(bin);
    // saveopen shows bin again, so it must follow the hide.
    if (used(kItem)) saveopen();
}

void kankiri_set::saveopen() {
    hide(Close);
    hide(Close2);
    show(bin);
}

void kankiri_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 23);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(Close);
    hide(Close2);
    show(bin);
}

void kankiri_set::DelayMethod1() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
}

void kankiri_set::bind(ClassBuilder<kankiri_set>& b) {
    b.op<&kankiri_set::OnThis>()
        .op<&kankiri_set::DelayMethod1>()
        .field<&kankiri_set::Close>()
        .field<&kankiri_set::Close2>()
        .field<&kankiri_set::bin>()
        .field<&kankiri_set::buttonoff>()
        .field<&kankiri_set::backArrow>()
        .field<&kankiri_set::Slotopanel>();
}

} // namespace bm::game
