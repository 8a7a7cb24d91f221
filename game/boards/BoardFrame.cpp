/*
 * Carries a board from its start, where a set flag restores the solved look, through solving to
 * the delayed finish. Progress is read through the savemanage instance, and the queries answer
 * false when there is none.
 */
#include "game/boards/BoardFrame.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemBox.h"
#include "game/progress/savemanage.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void BoardFrame::frameStart() {
    hide(buttongard);
    // The call is virtual, so a board can restore more than its cover.
    if (gimmick(flag_)) saveopen();
}

void BoardFrame::solveSteps(bool arrowFirst) {
    // Set before the delay, so the board counts as solved even if the finishing step never runs.
    if (auto* s = store()) s->SetGimmickFlag(flag_);
    show(buttongard);
    if (arrowFirst) {
        hide(Arrow);
        hide(Slotpanel);
    } else {
        hide(Slotpanel);
        hide(Arrow);
    }
    invoke("DelayMethod1", 1.0);
}

void BoardFrame::finishSteps() {
    sound::effect(engine(), 11);
    hide(Close);
    show(Arrow);
    show(Slotpanel);
}

void BoardFrame::log(const std::string& line) { engine().log().line(line); }

savemanage* BoardFrame::store() { return engine().instance<savemanage>(); }

bool BoardFrame::gimmick(Flag f) {
    auto* s = store();
    return s && s->GetGimmickFlag(f);
}

bool BoardFrame::gotItem(ItemType t) {
    auto* s = store();
    return s && s->GetGetItemFlag(t);
}

bool BoardFrame::usedItem(ItemType t) {
    auto* s = store();
    return s && s->GetUseItemFlag(t);
}

// With neither a bar nor a store, nothing happens.
void BoardFrame::useUp(ItemType t, void (ItemBox::*step)()) {
    if (auto* box = engine().instance<ItemBox>()) {
        (box->*step)();
    } else if (auto* s = store()) {
        s->SetUseItemFlag(t);
    }
}

} // namespace bm::game
