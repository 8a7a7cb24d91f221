/*
 * Turns the item asset's JSON into typed records and looks them up by kind. Reading stops at the
 * first fault and returns an error naming its place, such as items[2].type, so the caller gets a
 * complete catalog or none.
 */
#include "game/progress/ItemDataBase.h"

namespace bm::game {

// Scans in list order, so a later entry of the same kind is not reached. The pointer leads into
// items and lasts only while that vector is unchanged.
const Item* ItemDataBase::find(ItemType type) const {
    for (auto& i : items)
        if (i.type == type) return &i;
    return nullptr;
}

Expected<ItemDataBase> readItemDataBase(const json& asset, const std::string& where,
                                        const std::function<bool(const std::string&)>& hasTemplate) {
    ItemDataBase db;
    if (!asset.is_object() || !asset.contains("items") || !asset["items"].is_array())
        return Error{where + ": expected an object with a list 'items'"};
    const json& items = asset["items"];
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string at = where + ": items[" + std::to_string(i) + "]";
        const json& e = items[i];
        if (!e.is_object()) return Error{at + ": expected an object"};
        for (auto& [key, value] : e.items())
            if (key != "type" && key != "sprite" && key != "zoomPrefab")
                return Error{at + ": unknown member '" + key + "'"};
        auto type = asString(e.value("type", json()));
        auto t = type ? itemTypeEnum().find(*type) : std::nullopt;
        if (!t) return Error{at + ".type: expected a member of Item.Type"};
        // Unlike type, sprite and zoomPrefab may be left out and then become empty strings.
        auto sprite = asString(e.value("sprite", json("")));
        if (!sprite) return Error{at + ".sprite: expected a picture name"};
        auto zoom = asString(e.value("zoomPrefab", json("")));
        if (!zoom) return Error{at + ".zoomPrefab: expected a template name"};
        // An empty name stands for no zoom view, so only a name that is given has to exist.
        if (!zoom->empty() && !hasTemplate(*zoom))
            return Error{at + ".zoomPrefab: no template named '" + *zoom + "'"};
        db.items.emplace_back(static_cast<ItemType>(*t), *sprite, *zoom);
    }
    return db;
}

} // namespace bm::game
