#pragma once
// The native persistent store: one file in the data directory holding every key, written
// whole to a temporary file, flushed, renamed over the old one, and the directory flushed.
// A lock file keeps a second running copy on the same directory from ever writing.
#include "engine/core/expected.h"
#include "engine/services/memory_store.h"
#include "platform/native/FileOps.h"

#include <memory>
#include <string>

namespace bm::native {

class FileStore : public MemoryStore {
public:
    static constexpr const char* kFileName = "store.json";
    static constexpr const char* kTempName = "store.json.tmp";
    static constexpr const char* kLockName = "store.lock";

    // Opens (and creates) the directory, takes the lock, reads the file. An unreadable
    // file is kept aside as store.json.bad and the store starts empty.
    static Expected<std::unique_ptr<FileStore>> open(const std::string& dir, FileOps& ops = systemFileOps());
    ~FileStore() override;

    bool flush() override;
    bool writable() const override { return lockFd_ >= 0; }
    // Why the store does not write, for the player; empty when it does.
    const std::string& notice() const { return notice_; }
    const std::string& directory() const { return dir_; }
    int failedFlushes() const { return failedFlushes_; }

private:
    FileStore(std::string dir, FileOps& ops) : dir_(std::move(dir)), ops_(ops) {}
    std::string dir_;
    FileOps& ops_;
    int lockFd_ = -1;
    std::string notice_;
    int failedFlushes_ = 0;
};

// Serialises the store's contents: a JSON object of strings, keys sorted.
std::string encodeStore(const std::map<std::string, std::string>& data);
Expected<std::map<std::string, std::string>> decodeStore(const std::string& text);

} // namespace bm::native
