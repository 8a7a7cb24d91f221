/*
 * Serves the buttons inside a zoom view: one sends its text to the message strip, and two try to
 * join the dumpling halves. Both halves share one routine and differ in the kind that must be
 * selected.
 */
#include "game/inventory/zoomText.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemBox.h"
#include "game/navigation/GameinMessage.h"
#include "game/progress/savemanage.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void zoomText::Onclick_text() {
    if (auto* strip = engine().instance<GameinMessage>()) strip->ShowPanel(messageText);
}

void zoomText::fuseIfSelected(ItemType own) {
    auto* box = engine().instance<ItemBox>();
    if (!box || !box->CheckSelectItem(own)) return;
    // The pair check inside Fusion is separate: sound and flags follow this check alone.
    box->Fusion(ItemType::gyouza_an, ItemType::gyouza_kawa, ItemType::gyouza);
    sound::effect(engine(), 18);
    // The used flags keep the pick-ups of the two halves hidden on the next load, where Pickupobj
    // would otherwise put their items back.
    if (auto* store = engine().instance<savemanage>()) {
        store->SetUseItemFlag(ItemType::gyouza_an);
        store->SetUseItemFlag(ItemType::gyouza_kawa);
        store->SetGetItemFlag(ItemType::gyouza);
    }
}

// Pressed in the filling's button, this needs the filling selected; Fusion then wants the wrappers
// in the show slot.
void zoomText::Onclick_gyouza_an() { fuseIfSelected(ItemType::gyouza_an); }
void zoomText::Onclick_gyouza_kawa() { fuseIfSelected(ItemType::gyouza_kawa); }

void zoomText::bind(ClassBuilder<zoomText>& b) {
    b.op<&zoomText::Onclick_text>()
        .op<&zoomText::Onclick_gyouza_an>()
        .op<&zoomText::Onclick_gyouza_kawa>()
        .field<&zoomText::messageText>();
}

} // namespace bm::game
