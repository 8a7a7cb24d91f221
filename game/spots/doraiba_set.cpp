/*
 * Clears four objects in three stages once `doraiba` is used: Close at once, Close2 at 1.0, Close3
 * and Closenezi at 2.0. The sequence shows no new object, so start has nothing to hide for an
 * unused item.
 */
#include "game/spots/doraiba_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void doraiba_set::start() {
    if (used(kItem)) saveopen();
}

void doraiba_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    hide(Closenezi);
}

void doraiba_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    // Both delays count from this call, so DelayMethod2 follows DelayMethod1 by 1.0, not 2.0. The
    // names are strings: renaming a method means changing them too.
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    hide(Close);
}

void doraiba_set::DelayMethod1() { hide(Close2); }

void doraiba_set::DelayMethod2() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(Close3);
    hide(Closenezi);
}

void doraiba_set::bind(ClassBuilder<doraiba_set>& b) {
    b.op<&doraiba_set::OnThis>()
        .op<&doraiba_set::DelayMethod1>()
        .op<&doraiba_set::DelayMethod2>()
        .field<&doraiba_set::Close>()
        .field<&doraiba_set::Close2>()
        .field<&doraiba_set::Close3>()
        .field<&doraiba_set::Closenezi>()
        .field<&doraiba_set::buttonoff>()
        .field<&doraiba_set::backArrow>()
        .field<&doraiba_set::Slotopanel>();
}

} // namespace bm::game
