/*
 * Builds the settings in two passes over the same pair of maps: the defaults define which keys
 * exist, then the user's text, if given, may only replace their values. Each pass records its file
 * name beside the value, so sourceOf gives the last file that supplied it. An error in either pass
 * is returned in place of the settings.
 */
#include "engine/services/settings.h"

#include "engine/core/json.h"

namespace bm {

namespace {
Status readInto(const std::string& text, const std::string& name, bool known,
                std::map<std::string, std::string>& values,
                std::map<std::string, std::string>& sources) {
    auto parsed = parseJson(text, name);
    if (!parsed) return parsed.error();
    if (!parsed->is_object()) return Error{name + ": expected an object of settings"};
    for (auto& [key, v] : parsed->items()) {
        // Tests against the keys gathered so far, so the defaults must be read first; a misspelt
        // user key is reported instead of ignored.
        if (known && values.count(key) == 0) return Error{name + ": unknown setting '" + key + "'"};
        auto s = asString(v);
        if (!s)
            return Error{name + ": setting '" + key + "': expected a string, got " + jsonTypeName(v)};
        values[key] = *s;
        sources[key] = name;
    }
    return {};
}
} // namespace

Expected<Settings> Settings::load(const std::string& defaults, const std::string& defaultsName,
                                  const std::optional<std::string>& user,
                                  const std::string& userName) {
    Settings s;
    if (auto st = readInto(defaults, defaultsName, false, s.values_, s.sources_); !st)
        return st.error();
    if (user) {
        if (auto st = readInto(*user, userName, true, s.values_, s.sources_); !st)
            return st.error();
    }
    return s;
}

std::string Settings::sourceOf(const std::string& key) const {
    auto it = sources_.find(key);
    return it == sources_.end() ? "" : it->second;
}

std::string Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    // A setting whose value is empty looks the same as an unknown one here; has() tells them
    // apart.
    return it == values_.end() ? "" : it->second;
}

} // namespace bm
