/*
 * Runs the use of `gyouza` in two stages: OnThis shows Yuge and starts effect 8, and DelayMethod1
 * ends that sound, shows Gyoza_On and returns the controls. start restores the finished look
 * without Yuge.
 */
#include "game/spots/gyouza_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void gyouza_set::start() {
    hide(Yuge);
    hide(Gyoza_On);
    if (used(kItem)) saveopen();
}

void gyouza_set::saveopen() {
    hide(Close);
    hide(Close2);
    show(Gyoza_On);
}

void gyouza_set::OnThis() {
    if (!selected(kItem)) {
        // Only these two kinds earn the remark; any other failed check ends silently.
        if (selected(ItemType::gyouza_an) || selected(ItemType::gyouza_kawa)) {
            say(messageText);
            sound::effect(engine(), 3);
        }
        return;
    }
    // These are placeSelected's steps written out, with the sound moved to the end.
    takeSelected();
    setUsed(kItem);
    beginSequence();
    invoke("DelayMethod1", 3.0);
    show(Yuge);
    hide(Close);
    sound::effect(engine(), 8);
}

void gyouza_set::DelayMethod1() {
    // Has to come before effect 11, or it would cut that one as well.
    sound::StopClick(engine());
    sound::effect(engine(), 11);
    giveArrowsAndBar();
    hide(Close2);
    show(Gyoza_On);
}

void gyouza_set::bind(ClassBuilder<gyouza_set>& b) {
    b.op<&gyouza_set::OnThis>()
        .op<&gyouza_set::DelayMethod1>()
        .field<&gyouza_set::Close>()
        .field<&gyouza_set::Close2>()
        .field<&gyouza_set::Yuge>()
        .field<&gyouza_set::Gyoza_On>()
        .field<&gyouza_set::buttonoff>()
        .field<&gyouza_set::backArrow>()
        .field<&gyouza_set::Slotopanel>()
        .field<&gyouza_set::messageText>();
}

} // namespace bm::game
