#pragma once
// The persistent key-value store of strings the game saves its progress in.
#include <cstdint>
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
    // False when this copy never writes (another running copy holds the data, or the saved
    // data could not be read and must not be written over).
    virtual bool writable() const { return true; }
    // What the player must be told about saving, in the game's language ("" when nothing):
    // that progress is not being saved, or that damaged data was kept aside. `Once`: a
    // notice to show until the player's next tap rather than for as long as it holds.
    virtual std::string savingNotice() const { return {}; }
    virtual bool savingNoticeOnce() const { return false; }
    // Changes whenever the notice does.
    virtual std::uint64_t savingNoticeVersion() const { return 0; }
    // Why the last flush failed, in the log's words ("" after a good one).
    virtual std::string writeError() const { return {}; }
    // Keeps a copy of a value that could not be read, outside the store's own keys, so that
    // writing the key anew loses nothing (and tells the player once); false when it cannot.
    virtual bool keepAside(const std::string& key, const std::string& value) {
        (void)key, (void)value;
        return false;
    }
};

} // namespace bm
