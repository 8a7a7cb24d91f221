/*
 * Uses one item to hide two covers and call a panel change one second after the tap. If the item
 * was used before, start only hides the covers.
 */
#include "game/spots/saigonokagi_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void saigonokagi_set::start() {
    if (used(kItem)) saveopen();
}

void saigonokagi_set::saveopen() {
    hide(Close);
    hide(Close2);
}

void saigonokagi_set::OnThis() {
    if (!selected(kItem)) {
        // Plays for any other item and also when nothing is selected.
        sound::effect(engine(), 17);
        return;
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
}

void saigonokagi_set::DelayMethod1() {
    // Belongs to the live sequence alone; saveopen does not repeat this call.
    engine().callInstance("aPanelChanger", "panel3move1");
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(Close);
    hide(Close2);
}

void saigonokagi_set::bind(ClassBuilder<saigonokagi_set>& b) {
    b.op<&saigonokagi_set::OnThis>()
        .op<&saigonokagi_set::DelayMethod1>()
        .field<&saigonokagi_set::Close>()
        .field<&saigonokagi_set::Close2>()
        .field<&saigonokagi_set::buttonoff>()
        .field<&saigonokagi_set::backArrow>()
        .field<&saigonokagi_set::Slotopanel>();
}

} // namespace bm::game
