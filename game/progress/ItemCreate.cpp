/*
 * Serves items from a catalog that readDataBase fills from a scene field: Spawn gives a bar item
 * and CreateZoomItem builds a zoom view. Until the catalog is filled, both find nothing.
 */
#include "game/progress/ItemCreate.h"

#include "engine/runtime/engine.h"

namespace bm::game {

std::optional<Item> ItemCreate::Spawn(ItemType type) const {
    if (const Item* i = database.find(type)) return Item::copyOf(*i);
    return std::nullopt;
}

// Looks the kind up in the catalog because spawned copies carry no template name. A failed build
// is logged and gives null, as a missing entry does.
std::unique_ptr<SceneObject> ItemCreate::CreateZoomItem(ItemType itemType) const {
    const Item* i = database.find(itemType);
    if (!i || i->zoomPrefab.empty()) return nullptr;
    auto tree = engine().buildTemplate(i->zoomPrefab);
    if (!tree) {
        engine().log().line("zoom view of " + itemTypeEnum().nameOf(static_cast<int>(itemType)) +
                            ": " + tree.error().message);
        return nullptr;
    }
    return std::move(*tree);
}

void ItemCreate::bind(ClassBuilder<ItemCreate>& b) {
    b.singleton().custom("ItemDataBase", &ItemCreate::readDataBase, &ItemCreate::dataBaseName);
}

Status ItemCreate::readDataBase(const json& v, LoadContext& ctx) {
    auto name = asString(v);
    if (!name) return Error{"expected the name of a data asset"};
    auto asset = ctx.asset(*name);
    if (!asset) return asset.error();
    auto db = readItemDataBase(**asset, *name,
                               [&](const std::string& t) { return ctx.hasTemplate(t); });
    if (!db) return db.error();
    // Stored only after the whole asset has been read, so a failure keeps the previous catalog and
    // name.
    database = std::move(*db);
    databaseName = *name;
    return {};
}

} // namespace bm::game
