/*
 * Switches the scene to its finished look as soon as the item is placed: two covers go, terebion
 * and animterebi appear. DelayMethod1 changes nothing in that look and only returns the controls
 * with a sound. A start with the item used shows the same look through saveopen.
 */
#include "game/spots/terebirimokon_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void terebirimokon_set::start() {
    hide(terebion);
    hide(animterebi);
    if (used(kItem)) saveopen();
}

void terebirimokon_set::saveopen() {
    show(animterebi);
    hide(Close);
    hide(Close2);
    show(terebion);
}

void terebirimokon_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 3);
    beginSequence();
    // The controls stay away for 5 s although the look is already complete.
    invoke("DelayMethod1", 5.0);
    hide(Close);
    hide(Close2);
    show(terebion);
    show(animterebi);
}

void terebirimokon_set::DelayMethod1() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
}

void terebirimokon_set::bind(ClassBuilder<terebirimokon_set>& b) {
    b.op<&terebirimokon_set::OnThis>()
        .op<&terebirimokon_set::DelayMethod1>()
        .field<&terebirimokon_set::Close>()
        .field<&terebirimokon_set::Close2>()
        .field<&terebirimokon_set::terebion>()
        .field<&terebirimokon_set::animterebi>()
        .field<&terebirimokon_set::buttonoff>()
        .field<&terebirimokon_set::backArrow>()
        .field<&terebirimokon_set::Slotopanel>();
}

} // namespace bm::game
