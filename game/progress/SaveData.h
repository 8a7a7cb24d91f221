#pragma once
// SaveData: the progress record, three boolean arrays, and its stored JSON text.
#include "game/progress/Flag.h"
#include "game/progress/ItemType.h"

#include <array>
#include <optional>
#include <string>

namespace bm::game {

struct SaveData {
    std::array<bool, kItemTypeCount> getItems{};
    std::array<bool, kItemTypeCount> useItem{};
    std::array<bool, kFlagCount> gimmick{};
    bool operator==(const SaveData&) const = default;
};

// Compact JSON, members "getItems", "useItem", "gimmick" in that order.
std::string toJson(const SaveData& d);

// Reads a stored text. Arrays shorter than the record are read with the missing entries
// false, longer ones with the extra entries ignored, a missing member as all false; a text
// that is not such an object (not JSON, not an object, a member or entry of the wrong
// type) gives nullopt.
std::optional<SaveData> fromJson(const std::string& text);

} // namespace bm::game
