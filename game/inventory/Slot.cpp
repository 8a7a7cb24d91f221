#include "game/inventory/Slot.h"

#include "engine/runtime/engine.h"
#include "game/sound/AUDIO.h"

namespace bm::game {

void Slot::start() {
    hide(buttonpanel);
    hide(backpanel);
}

void Slot::Set(const Item& it) {
    item = it;
    if (image) image->setPicture(it.sprite);
}

void Slot::RemoveItem() {
    item.reset();
    if (image) image->setPicture(haikei);
    HideBackPanel();
}

void Slot::HideBackPanel() {
    hide(backpanel);
    hide(buttonpanel);
}

void Slot::OnSelect() {
    if (!item) return;
    show(backpanel);
    show(buttonpanel);
    if (auto* a = engine().instance<AUDIO>()) a->effect(3);
}

void Slot::OnSelect2() {
    if (!item) return;
    show(backpanel);
    show(buttonpanel);
}

std::string Slot::shownPicture() const { return image && image->image ? image->image->picture : ""; }

void registerSlot(Registry& r) {
    registerClass<Slot>(r, Slot::kClass)
        .op("RemoveItem", &Slot::RemoveItem)
        .op("HideBackPanel", &Slot::HideBackPanel)
        .op("OnSelect", &Slot::OnSelect)
        .op("OnSelect2", &Slot::OnSelect2)
        .result("IsEmpty", [](Slot& s) { return json(s.IsEmpty()); })
        .field("backpanel", &Slot::backpanel)
        .field("buttonpanel", &Slot::buttonpanel)
        .field("image", &Slot::image, Need::Image)
        .field("haikei", &Slot::haikei)
        .custom(
            "item", [](Slot&, const json& v, LoadContext&) -> Status {
                if (!v.is_null()) return Error{"a slot starts empty; 'item' can only be null"};
                return {};
            },
            [](const Slot& s) {
                return s.item ? json(itemTypeEnum().nameOf(static_cast<int>(s.item->type))) : json(nullptr);
            });
}

} // namespace bm::game
