#pragma once
// Item: one item kind with its slot picture and the template of its zoom view.
#include "game/progress/ItemType.h"

#include <string>

namespace bm::game {

struct Item {
    ItemType type = ItemType::panda_ponpon;
    std::string sprite;     // the picture the inventory slot shows
    std::string zoomPrefab; // the zoom view's template; empty in copies

    Item() = default;
    Item(ItemType t, std::string s, std::string z)
        : type(t), sprite(std::move(s)), zoomPrefab(std::move(z)) {}
    // The copying constructor keeps kind and picture, not the zoom template.
    static Item copyOf(const Item& item) { return Item(item.type, item.sprite, ""); }
};

} // namespace bm::game
