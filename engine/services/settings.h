#pragma once
// The build's settings (ad-unit ids, links, bug-report endpoint and field key, support
// address): defaults from content, each overridable by the user's settings file.
#include "engine/core/expected.h"

#include <map>
#include <optional>
#include <string>

namespace bm {

class Settings {
public:
    // defaults: the text of content/settings.json; user: the text of the user's file, if any.
    static Expected<Settings> load(const std::string& defaults, const std::string& defaultsName,
                                   const std::optional<std::string>& user,
                                   const std::string& userName);
    std::string get(const std::string& key) const; // "" for an unknown key
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    const std::map<std::string, std::string>& values() const { return values_; }
    // The file the key's value was read from ("" for one set in code), for errors.
    std::string sourceOf(const std::string& key) const;

private:
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> sources_;
};

} // namespace bm
