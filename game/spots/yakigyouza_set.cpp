/*
 * Places one item in two stages: Close goes at once, and the other three covers go a second later,
 * when the arrows and bar return. If the item was used before, start hides all four together.
 */
#include "game/spots/yakigyouza_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void yakigyouza_set::start() {
    if (used(kItem)) saveopen();
}

void yakigyouza_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close_and1);
    hide(Close_and2);
}

void yakigyouza_set::OnThis() {
    if (!selected(kItem)) {
        // Only gyouza earns the remark and sound; other items, or no selection, get no reply. In
        // neither case is anything placed.
        if (selected(ItemType::gyouza)) {
            say(messageText);
            sound::effect(engine(), 3);
        }
        return;
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(Close);
}

void yakigyouza_set::DelayMethod1() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(Close2);
    hide(Close_and1);
    hide(Close_and2);
}

void yakigyouza_set::bind(ClassBuilder<yakigyouza_set>& b) {
    b.op<&yakigyouza_set::OnThis>()
        .op<&yakigyouza_set::DelayMethod1>()
        .field<&yakigyouza_set::Close>()
        .field<&yakigyouza_set::Close2>()
        .field<&yakigyouza_set::Close_and1>()
        .field<&yakigyouza_set::Close_and2>()
        .field<&yakigyouza_set::buttonoff>()
        .field<&yakigyouza_set::backArrow>()
        .field<&yakigyouza_set::Slotopanel>()
        .field<&yakigyouza_set::messageText>();
}

} // namespace bm::game
