/*
 * Keeps the items the player carries in a row of slots and tracks two references into it:
 * selectSlot, the slot last tapped, and showSlot, the one whose item is being zoomed. A tap sets
 * the first, and the zoom panel copies it to the second. Checks and removals work through these
 * references, by fixed index or by the picture a slot shows, while fusion needs both references at
 * once. The scene loader fills the slots, marks, images and pictures through the read functions at
 * the end.
 */
#include "game/inventory/ItemBox.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemPAnel.h"
#include "game/progress/ItemCreate.h"
#include "game/progress/savemanage.h"

namespace bm::game {

int ItemBox::indexOf(const Slot* s) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == s) return static_cast<int>(i);
    return -1;
}

// The item goes into the first empty slot in list order: with slots 0 and 2 taken, it lands in
// slot 1.
void ItemBox::SetItem(const Item& item) {
    for (Slot* s : slots) {
        if (s && s->IsEmpty()) {
            s->Set(item);
            return;
        }
    }
    // All eight are full: the item is not kept.
}

void ItemBox::OnSlotClick(int position) {
    // An index outside the list is dropped before any mark is touched, so the present selection
    // stays as it was.
    if (position < 0 || position >= static_cast<int>(slots.size())) return;
    // All marks are taken off first, so that the tapped slot's mark is the one left showing.
    for (Slot* s : slots)
        if (s) s->HideBackPanel();
    Slot* s = slots[static_cast<std::size_t>(position)];
    if (!s) return;
    // OnSelect does nothing on an empty slot, yet selectSlot still moves there. This is why the
    // checks and GetSelectItem also test the slot's item.
    s->OnSelect();
    selectSlot = s;
}

// The reference alone is not enough: at least one of the backpanel objects must also be shown.
// Which one is shown is not compared with selectSlot.
bool ItemBox::CheckSelectItem(ItemType useItemType) {
    bool anyMark = false;
    for (SceneObject* b : backpanel)
        if (isShown(b)) anyMark = true;
    return anyMark && selectSlot && selectSlot->item && selectSlot->item->type == useItemType;
}

bool ItemBox::CheckShowItem(ItemType useItemType) {
    return showSlot && showSlot->item && showSlot->item->type == useItemType;
}

// Takes the selected item out of the bar. RemoveItem also hides the marks, and with the reference
// cleared a second call does nothing.
void ItemBox::UseSelectItem() {
    if (!selectSlot) return;
    selectSlot->RemoveItem();
    selectSlot = nullptr;
}

void ItemBox::UseShowItem() {
    if (!showSlot) return;
    showSlot->RemoveItem();
    selectSlot = nullptr;
}

// Drops the reference alone; the item stays in its slot and the mark is left as it is.
void ItemBox::UseSelectItem2() { selectSlot = nullptr; }

// Index is zero-based, so UseSelectItem3 clears slot 0 and UseSelectItem7 clears slot 4. OnSelect
// plays the selection sound if the slot holds an item; the marks it shows are hidden again by
// RemoveItem.
void ItemBox::clearSlot(int index) {
    if (index >= static_cast<int>(slots.size()) || !slots[static_cast<std::size_t>(index)]) return;
    Slot* s = slots[static_cast<std::size_t>(index)];
    s->OnSelect();
    selectSlot = s;
    s->RemoveItem();
    selectSlot = nullptr;
}

void ItemBox::removeByPicture(ItemType kind, const std::string& picture, bool logMatch) {
    // The used flag is written before the search, so it is recorded even when no slot shows the
    // picture.
    if (auto* store = engine().instance<savemanage>()) store->SetUseItemFlag(kind);
    // Every slot is searched, by the picture each shows: a clue in slot 7 or 8 leaves the bar
    // as soon as it is used up, not only at the next load.
    for (int i = 0; i < static_cast<int>(slotimage.size()); ++i) {
        SceneObject* img = slotimage[static_cast<std::size_t>(i)];
        if (!img || !img->image || img->image->picture != picture) continue;
        if (logMatch && i == 0) engine().log().line("OK1");
        if (logMatch && i == 1) engine().log().line("OK2");
        // slotimage and slots run in parallel: image i belongs to slot i, so both scene lists must
        // keep the same order.
        Slot* s = i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)] : nullptr;
        if (!s) return;
        // OnSelect2 marks without a sound, unlike the OnSelect call in clearSlot.
        s->OnSelect2();
        selectSlot = s;
        s->RemoveItem();
        selectSlot = nullptr;
        // The first match ends the search; a second slot showing the same picture keeps its item.
        return;
    }
}

// The array counts from 0 and the scene fields from 1, so sprite[0] here is the field sprite1.
void ItemBox::UseSelectokami() { removeByPicture(ItemType::kami_hinto, sprite[0], true); }
void ItemBox::UseSelectosumaho2() { removeByPicture(ItemType::sumaho2, sprite[1], false); }
void ItemBox::UseSelectmakimono() { removeByPicture(ItemType::makimono, sprite[2], false); }
void ItemBox::UseSelectokakugen() { removeByPicture(ItemType::syuuzi, sprite[3], false); }

// Returns a copy of the item, or nothing when no slot is selected or the selected one is empty.
std::optional<Item> ItemBox::GetSelectItem() {
    if (!selectSlot || !selectSlot->item) return std::nullopt;
    return selectSlot->item;
}

void ItemBox::SetShowSlot() { showSlot = selectSlot; }

void ItemBox::Fusion(ItemType item0, ItemType item1, ItemType spawnItem) {
    // Either item may be the zoomed one as long as the other is selected. A slot holds one item,
    // so two different kinds must come from two different slots.
    bool match = (CheckShowItem(item0) && CheckSelectItem(item1)) ||
                 (CheckShowItem(item1) && CheckSelectItem(item0));
    if (!match) return;
    // Both ingredients leave before the new item is placed, so a full bar has room for it.
    // Swapping these steps would lose the result when all slots are taken.
    UseSelectItem();
    UseShowItem();
    auto* factory = engine().instance<ItemCreate>();
    std::optional<Item> made = factory ? factory->Spawn(spawnItem) : std::nullopt;
    if (!made) return;
    SetItem(*made);
    // ShowItem copies selectSlot into showSlot, and selectSlot is null by now, so the new item is
    // zoomed without being the show slot.
    if (auto* panel = engine().instance<ItemPAnel>()) panel->ShowItem(*made);
}

void ItemBox::bind(ClassBuilder<ItemBox>& b) {
    b.singleton();
    b.op<&ItemBox::OnSlotClick>()
        .op<&ItemBox::OnSlotClick2>()
        .query<&ItemBox::CheckSelectItem>(itemTypeEnum())
        .query<&ItemBox::CheckShowItem>(itemTypeEnum())
        .op<&ItemBox::UseSelectItem>()
        .op<&ItemBox::UseShowItem>()
        .op<&ItemBox::UseSelectItem2>()
        .op<&ItemBox::UseSelectItem3>()
        .op<&ItemBox::UseSelectItem4>()
        .op<&ItemBox::UseSelectItem5>()
        .op<&ItemBox::UseSelectItem6>()
        .op<&ItemBox::UseSelectItem7>()
        .op<&ItemBox::UseSelectokami>()
        .op<&ItemBox::UseSelectosumaho2>()
        .op<&ItemBox::UseSelectmakimono>()
        .op<&ItemBox::UseSelectokakugen>()
        .op<&ItemBox::SetShowSlot>()
        .query("GetSelectItem", &ItemBox::selectedItemName)
        .custom("slots", &ItemBox::readSlots, &ItemBox::slotPaths);
    // The scene names count from 1 while the bound index counts from 0: backpanel1 fills
    // backpanel[0], and slotimage8 fills slotimage[7].
    for (std::size_t i = 0; i < 8; ++i) {
        b.custom("backpanel" + std::to_string(i + 1), &ItemBox::readBackpanel, nullptr, i);
        b.custom("slotimage" + std::to_string(i + 1), &ItemBox::readSlotimage, nullptr, i);
    }
    for (std::size_t i = 0; i < 4; ++i)
        b.custom("sprite" + std::to_string(i + 1), &ItemBox::readSprite, &ItemBox::spriteName, i);
}

// Gives the name of the selected kind, or JSON null when nothing is selected.
json ItemBox::selectedItemName() {
    auto it = GetSelectItem();
    return it ? json(itemTypeEnum().nameOf(static_cast<int>(it->type))) : json(nullptr);
}

// The order of the list fixes the slot indices used everywhere else. Any element that is not a
// reference, does not resolve or has no Slot stops the load with its zero-based position in the
// message.
Status ItemBox::readSlots(const json& v, LoadContext& ctx) {
    if (!v.is_array() || v.size() != 8) return Error{"expected a list of the eight slot objects"};
    slots.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto ref = asString(v[i]);
        if (!ref) return Error{"element " + std::to_string(i) + ": expected an object reference"};
        auto o = ctx.resolve(*ref);
        if (!o) return Error{"element " + std::to_string(i) + ": " + o.error().message};
        // The behaviour is looked up by Slot's own class name, which is what permits the downcast.
        auto* s = static_cast<Slot*>((*o)->behaviour(Slot::kClass));
        if (!s) return Error{"element " + std::to_string(i) + ": " + (*o)->path() + " has no Slot"};
        slots.push_back(s);
    }
    return {};
}

json ItemBox::slotPaths() const {
    json out = json::array();
    for (Slot* s : slots) out.push_back(s ? json(s->object().path()) : json(nullptr));
    return out;
}

Status ItemBox::readBackpanel(std::size_t i, const json& v, LoadContext& ctx) {
    auto ref = asString(v);
    if (!ref) return Error{"expected an object reference"};
    auto o = ctx.resolve(*ref);
    if (!o) return o.error();
    backpanel[i] = *o;
    return {};
}

Status ItemBox::readSlotimage(std::size_t i, const json& v, LoadContext& ctx) {
    auto ref = asString(v);
    if (!ref) return Error{"expected an object reference"};
    auto o = ctx.resolve(*ref);
    if (!o) return o.error();
    // The object must carry an image, because removeByPicture compares that image's picture.
    if (auto st = checkNeed(*o, Need::Image, *ref); !st) return st;
    slotimage[i] = *o;
    return {};
}

Status ItemBox::readSprite(std::size_t i, const json& v, LoadContext&) {
    auto s = asString(v);
    if (!s) return Error{"expected a picture name"};
    sprite[i] = *s;
    return {};
}

} // namespace bm::game
