#pragma once
// ItemBox: the inventory bar of eight slots, with selection, the show slot, the
// slot-clearing steps, the picture-matched removals and fusion.
#include "engine/scene/behaviour.h"
#include "game/inventory/Slot.h"

#include <array>
#include <optional>
#include <vector>

namespace bm {
class Registry;
}

namespace bm::game {

class ItemBox : public Behaviour {
public:
    static constexpr const char* kClass = "ItemBox";
    void awake() override;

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
    void clearSlot(int index);
    void removeByPicture(ItemType kind, const std::string& picture, bool logMatch);
};

void registerItemBox(Registry& r);

} // namespace bm::game
