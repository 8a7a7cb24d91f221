#pragma once
// The persistent key-value store of strings the game saves its progress in.
#include <optional>
#include <string>
#include <vector>

namespace bm {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool has(const std::string& key) const = 0;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Writes the whole contents to the device now. Returns false when the write failed
    // (the contents stay in memory and the next flush tries again).
    virtual bool flush() = 0;
    virtual std::vector<std::string> keys() const = 0;
    // False when another running copy holds the data: this one never writes.
    virtual bool writable() const { return true; }
};

} // namespace bm
