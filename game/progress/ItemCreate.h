#pragma once
// ItemCreate: turns an item kind into a new item for the bar and a new zoom view.
#include "engine/scene/behaviour.h"
#include "game/progress/ItemDataBase.h"

#include <memory>
#include <optional>

namespace bm {
class Registry;
class SceneObject;
} // namespace bm

namespace bm::game {

class ItemCreate : public Behaviour {
public:
    static constexpr const char* kClass = "ItemCreate";
    void awake() override;

    std::optional<Item> Spawn(ItemType type) const;
    // A new zoom view of the kind, not yet placed under any parent; null when the catalog
    // lacks the kind (or the entry has no template).
    std::unique_ptr<SceneObject> CreateZoomItem(ItemType itemType) const;

    ItemDataBase database; // the scene field ItemDataBase
    std::string databaseName;
};

void registerItemCreate(Registry& r);

} // namespace bm::game
