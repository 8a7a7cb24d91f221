/*
 * Runs the use of `dai` in two stages. OnThis places the item, swaps Close for dai and daiatari
 * and schedules DelayMethod1, which hides Close2 and gives the controls back. start restores the
 * look for a used item.
 */
#include "game/spots/dai_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void dai_set::start() {
    hide(dai);
    hide(daiatari);
    // Must follow the hides, because saveopen shows dai again.
    if (used(kItem)) saveopen();
}

void dai_set::saveopen() {
    hide(Close);
    hide(Close2);
    show(dai);
}

void dai_set::OnThis() {
    // A missing bar also counts as not selected and gets the remark.
    if (!selected(kItem)) {
        say(messageText);
        sound::effect(engine(), 3);
        return;
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(Close);
    show(dai);
    show(daiatari);
}

void dai_set::DelayMethod1() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(Close2);
}

void dai_set::bind(ClassBuilder<dai_set>& b) {
    b.op<&dai_set::OnThis>()
        .op<&dai_set::DelayMethod1>()
        .field<&dai_set::Close>()
        .field<&dai_set::Close2>()
        .field<&dai_set::dai>()
        .field<&dai_set::daiatari>()
        .field<&dai_set::buttonoff>()
        .field<&dai_set::backArrow>()
        .field<&dai_set::Slotopanel>()
        .field<&dai_set::messageText>();
}

} // namespace bm::game
