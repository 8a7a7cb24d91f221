#pragma once
// ItemCreate: turns an item kind into a new item for the bar and a new zoom view.
#include "engine/scene/behaviour.h"
#include "game/progress/ItemDataBase.h"

#include <memory>
#include <optional>

namespace bm {
class LoadContext;
class SceneObject;
} // namespace bm

namespace bm::game {

class ItemCreate : public Behaviour {
public:
    static constexpr const char* kClass = "ItemCreate";
    static void bind(ClassBuilder<ItemCreate>& b);

    std::optional<Item> Spawn(ItemType type) const;
    // A new zoom view of the kind, not yet placed under any parent; null when the catalog
    // lacks the kind (or the entry has no template).
    std::unique_ptr<SceneObject> CreateZoomItem(ItemType itemType) const;

    ItemDataBase database; // the scene field ItemDataBase
    std::string databaseName;

private:
    // The scene field ItemDataBase: the name of the item asset, read and kept.
    Status readDataBase(const json& v, LoadContext& ctx);
    json dataBaseName() const { return json(databaseName); }
};

} // namespace bm::game
