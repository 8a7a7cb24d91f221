#pragma once
// ItemDataBase: the catalog of item records, a data asset of content.
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "game/progress/Item.h"

#include <functional>
#include <vector>

namespace bm::game {

struct ItemDataBase {
    std::vector<Item> items;
    // The first entry of a kind, or null.
    const Item* find(ItemType type) const;
};

// Reads {"items": [{"type": "kyuusu", "sprite": "...", "zoomPrefab": "..."}, ...]};
// hasTemplate checks each zoomPrefab names a template.
Expected<ItemDataBase> readItemDataBase(const json& asset, const std::string& where,
                                        const std::function<bool(const std::string&)>& hasTemplate);

} // namespace bm::game
