/*
 * Removes three covers a second apart after the item is placed, and exchanges Takeon2 for Takeon1
 * with the last of them. DelayMethod2 ends the sequence and returns the arrows and bar. When the
 * item was used before, saveopen sets the same end state in one go.
 */
#include "game/spots/tyuugokunaihu_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void tyuugokunaihu_set::start() {
    // Takeon1 and Takeon2 stand for before and after, so just one shows; this line must precede
    // saveopen, which shows Takeon1.
    hide(Takeon1);
    if (used(kItem)) saveopen();
}

void tyuugokunaihu_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    show(Takeon1);
    hide(Takeon2);
}

void tyuugokunaihu_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 21);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    hide(Close);
}

void tyuugokunaihu_set::DelayMethod1() { hide(Close2); }

void tyuugokunaihu_set::DelayMethod2() {
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(Close3);
    show(Takeon1);
    hide(Takeon2);
}

void tyuugokunaihu_set::bind(ClassBuilder<tyuugokunaihu_set>& b) {
    b.op<&tyuugokunaihu_set::OnThis>()
        .op<&tyuugokunaihu_set::DelayMethod1>()
        .op<&tyuugokunaihu_set::DelayMethod2>()
        .field<&tyuugokunaihu_set::Close>()
        .field<&tyuugokunaihu_set::Close2>()
        .field<&tyuugokunaihu_set::Close3>()
        .field<&tyuugokunaihu_set::Takeon1>()
        .field<&tyuugokunaihu_set::Takeon2>()
        .field<&tyuugokunaihu_set::buttonoff>()
        .field<&tyuugokunaihu_set::backArrow>()
        .field<&tyuugokunaihu_set::Slotopanel>();
}

} // namespace bm::game
