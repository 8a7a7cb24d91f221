/*
 * Turns the progress record into JSON text and back. Writing joins the three arrays by hand;
 * reading parses the text and fills a fresh record array by array. The first wrong member discards
 * the whole record, so a caller gets a complete record or none.
 */
#include "game/progress/SaveData.h"

#include "engine/core/json.h"

namespace bm::game {

namespace {
template <std::size_t N>
void append(std::string& out, const char* name, const std::array<bool, N>& a) {
    out += '"';
    out += name;
    out += "\":[";
    for (std::size_t i = 0; i < N; ++i) {
        if (i) out += ',';
        out += a[i] ? "true" : "false";
    }
    out += ']';
}

// Entries are stored as they are met, so a failure can leave the array partly filled; fromJson
// then drops the record. Entries past N are still type-checked: with N 66, an entry at index 70
// must be a boolean but is not kept.
template <std::size_t N> bool read(const json& obj, const char* name, std::array<bool, N>& a) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_array()) return false;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& v = (*it)[i];
        if (!v.is_boolean()) return false;
        if (i < N) a[i] = v.get<bool>();
    }
    return true;
}
} // namespace

std::string toJson(const SaveData& d) {
    std::string out;
    out.reserve(1700);
    out += '{';
    append(out, "getItems", d.getItems);
    out += ',';
    append(out, "useItem", d.useItem);
    out += ',';
    append(out, "gimmick", d.gimmick);
    out += '}';
    return out;
}

std::optional<SaveData> fromJson(const std::string& text) {
    auto parsed = parseJson(text, "SaveData");
    if (!parsed || !parsed->is_object()) return std::nullopt;
    SaveData d;
    if (!read(*parsed, "getItems", d.getItems)) return std::nullopt;
    if (!read(*parsed, "useItem", d.useItem)) return std::nullopt;
    if (!read(*parsed, "gimmick", d.gimmick)) return std::nullopt;
    return d;
}

} // namespace bm::game
