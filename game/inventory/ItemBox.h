#pragma once
// ItemBox: the inventory bar of eight slots, with selection, the show slot, the
// slot-clearing steps, the picture-matched removals and fusion.
#include "engine/scene/behaviour.h"
#include "game/inventory/Slot.h"

#include <array>
#include <optional>
#include <vector>

namespace bm {
class LoadContext;
}

namespace bm::game {

class ItemBox : public Behaviour {
public:
    static constexpr const char* kClass = "ItemBox";
    static void bind(ClassBuilder<ItemBox>& b);

    void SetItem(const Item& item);
    void OnSlotClick(int position);
    void OnSlotClick2(int position) { OnSlotClick(position); }
    bool CheckSelectItem(ItemType useItemType);
    bool CheckShowItem(ItemType useItemType);
    void UseSelectItem();
    void UseShowItem();
    void UseSelectItem2();
    void UseSelectItem3() { clearSlot(0); }
    void UseSelectItem4() { clearSlot(1); }
    void UseSelectItem5() { clearSlot(2); }
    void UseSelectItem6() { clearSlot(3); }
    void UseSelectItem7() { clearSlot(4); }
    void UseSelectokami();
    void UseSelectosumaho2();
    void UseSelectmakimono();
    void UseSelectokakugen();
    std::optional<Item> GetSelectItem();
    void SetShowSlot();
    void Fusion(ItemType item0, ItemType item1, ItemType spawnItem);

    // Index 0 to 7 of a slot of this bar, or -1.
    int indexOf(const Slot* s) const;

    std::vector<Slot*> slots;
    std::array<SceneObject*, 8> backpanel{};
    std::array<std::string, 4> sprite{};
    std::array<SceneObject*, 8> slotimage{};
    Slot* selectSlot = nullptr;
    Slot* showSlot = nullptr;

private:
    // The scene fields slots, backpanel1-8, slotimage1-8 and sprite1-4; the selected item's name.
    Status readSlots(const json& v, LoadContext& ctx);
    json slotPaths() const;
    Status readBackpanel(std::size_t i, const json& v, LoadContext& ctx);
    Status readSlotimage(std::size_t i, const json& v, LoadContext& ctx);
    Status readSprite(std::size_t i, const json& v, LoadContext& ctx);
    json spriteName(std::size_t i) const { return json(sprite[i]); }
    json selectedItemName();
    void clearSlot(int index);
    void removeByPicture(ItemType kind, const std::string& picture, bool logMatch);
};

} // namespace bm::game
