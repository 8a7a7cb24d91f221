/*
 * Holds one optional item and keeps the picture and the selection marks in step with it. ItemBox
 * decides which slot is filled, marked or emptied; the slot itself knows nothing of its
 * neighbours, so clearing their marks is left to the bar.
 */
#include "game/inventory/Slot.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void Slot::start() {
    hide(buttonpanel);
    hide(backpanel);
}

void Slot::Set(const Item& it) {
    item = it;
    if (image) image->setPicture(it.sprite);
}

// Puts the haikei picture back and hides the marks, so an emptied slot does not look selected.
void Slot::RemoveItem() {
    item.reset();
    if (image) image->setPicture(haikei);
    HideBackPanel();
}

void Slot::HideBackPanel() {
    hide(backpanel);
    hide(buttonpanel);
}

// An empty slot gives neither mark nor sound. OnSelect2 is the silent form, used by the
// picture-matched removals.
void Slot::OnSelect() {
    if (!item) return;
    show(backpanel);
    show(buttonpanel);
    sound::effect(engine(), 3);
}

void Slot::OnSelect2() {
    if (!item) return;
    show(backpanel);
    show(buttonpanel);
}

std::string Slot::shownPicture() const {
    return image && image->image ? image->image->picture : "";
}

void Slot::bind(ClassBuilder<Slot>& b) {
    b.op<&Slot::RemoveItem>()
        .op<&Slot::HideBackPanel>()
        .op<&Slot::OnSelect>()
        .op<&Slot::OnSelect2>()
        .query<&Slot::IsEmpty>()
        .field<&Slot::backpanel>()
        .field<&Slot::buttonpanel>()
        .field<&Slot::image>(Need::Image)
        .field<&Slot::haikei>()
        .custom("item", &Slot::readItem, &Slot::itemName);
}

// Accepts null alone, since items enter through Set during play and not from scene data.
Status Slot::readItem(const json& v, LoadContext&) {
    if (!v.is_null()) return Error{"a slot starts empty; 'item' can only be null"};
    return {};
}

json Slot::itemName() const {
    return item ? json(itemTypeEnum().nameOf(static_cast<int>(item->type))) : json(nullptr);
}

} // namespace bm::game
