#pragma once
// Slot: one of the eight places of the inventory bar.
#include "engine/scene/behaviour.h"
#include "game/progress/Item.h"

#include <optional>

namespace bm {
class LoadContext;
}

namespace bm::game {

class Slot : public Behaviour {
public:
    static constexpr const char* kClass = "Slot";
    static void bind(ClassBuilder<Slot>& b);
    void start() override;

    void Set(const Item& item);
    void RemoveItem();
    void HideBackPanel();
    void OnSelect();
    void OnSelect2();
    const std::optional<Item>& GetItem() const { return item; }
    bool IsEmpty() const { return !item.has_value(); }
    // The picture the slot shows now.
    std::string shownPicture() const;

    SceneObject* backpanel = nullptr;
    SceneObject* buttonpanel = nullptr;
    SceneObject* image = nullptr; // the object whose image shows the item
    std::optional<Item> item;

private:
    // The scene field item: a slot starts empty; reported as the item's name.
    Status readItem(const json& v, LoadContext&);
    json itemName() const;
    std::string haikei;
};

} // namespace bm::game
