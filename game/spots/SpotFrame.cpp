/*
 * Gives item-use spots their shared steps, reaching the inventory bar, the used-item store and the
 * message strip through the engine at each call. Without a bar or store the questions answer false
 * and the actions do nothing.
 */
#include "game/spots/SpotFrame.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemBox.h"
#include "game/navigation/GameinMessage.h"
#include "game/progress/savemanage.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

bool SpotFrame::selected(ItemType kind) {
    auto* box = engine().instance<ItemBox>();
    return box && box->CheckSelectItem(kind);
}

void SpotFrame::takeSelected() {
    if (auto* box = engine().instance<ItemBox>()) box->UseSelectItem();
}

bool SpotFrame::used(ItemType kind) {
    auto* store = engine().instance<savemanage>();
    return store && store->GetUseItemFlag(kind);
}

void SpotFrame::setUsed(ItemType kind) {
    if (auto* store = engine().instance<savemanage>()) store->SetUseItemFlag(kind);
}

void SpotFrame::say(const std::string& text) {
    if (auto* strip = engine().instance<GameinMessage>()) strip->ShowPanel(text);
}

void SpotFrame::hideArrowsAndBar() {
    hide(backArrow);
    hide(Slotopanel);
}

// kind serves only the used mark; what leaves the bar is whatever is selected. Callers must
// therefore check selected(kind) first.
void SpotFrame::placeSelected(ItemType kind, int effect) {
    takeSelected();
    sound::effect(engine(), effect);
    setUsed(kind);
}

void SpotFrame::beginSequence() {
    hideArrowsAndBar();
    // giveArrowsAndBar does not show buttonoff again, so it stays hidden after the sequence.
    hide(buttonoff);
}

void SpotFrame::giveArrowsAndBar() {
    show(backArrow);
    show(Slotopanel);
}

} // namespace bm::game
