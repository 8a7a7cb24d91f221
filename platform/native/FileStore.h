#pragma once
// The native persistent store: one file in the data directory holding every key, written
// whole to a temporary file, flushed, renamed over the old one, and the directory flushed.
// A lock file keeps a second running copy on the same directory from ever writing.
#include "engine/core/expected.h"
#include "engine/services/memory_store.h"
#include "platform/native/FileOps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bm::native {

class FileStore : public MemoryStore {
public:
    static constexpr const char* kFileName = "store.json";
    static constexpr const char* kTempName = "store.json.tmp";
    static constexpr const char* kLockName = "store.lock";

    static constexpr std::size_t kMaxBytes = 1 << 20; // a larger file is kept aside unread
    static constexpr int kKeptCopies = 9;             // store.json.bad, .bad.2 ... .bad.9

    // Opens (and creates) the directory, takes the lock, reads the file. A damaged or too
    // large file is kept aside (store.json.bad, then .bad.2 and on, no copy overwritten) and
    // the store starts empty. A file that cannot be read, or that is not a regular file, is
    // left untouched and the store never writes; so with a directory it cannot write in.
    static Expected<std::unique_ptr<FileStore>> open(const std::string& dir,
                                                     FileOps& ops = systemFileOps());
    ~FileStore() override;

    bool flush() override;
    bool writable() const override { return lockFd_ >= 0 && saving_; }
    std::string savingNotice() const override;
    bool savingNoticeOnce() const override { return !failing_ && why_ == Why::KeptAside; }
    std::uint64_t savingNoticeVersion() const override { return noticeVersion_; }
    std::string writeError() const override { return writeError_; }
    // Writes the value durably to store.json.KEY.bad (then .bad.2 …, the last nine kept),
    // unless the newest copy already holds the same text.
    bool keepAside(const std::string& key, const std::string& value) override;
    // What went wrong in the log's words (the directory, the file, the system's reason);
    // empty when the store reads and writes.
    const std::string& notice() const { return notice_; }
    const std::string& directory() const { return dir_; }
    int failedFlushes() const { return failedFlushes_; }
    // The last flush failed: what is in memory is not on the disk.
    bool lastFlushFailed() const { return failing_; }

private:
    enum class Why { None, SecondCopy, Unreadable, KeptAside };
    FileStore(std::string dir, FileOps& ops) : dir_(std::move(dir)), ops_(ops) {}
    // Renames the file to the first free kept name; the name, or "" when it could not.
    std::string keepFileAside();
    // The first free name of base, base.2 … base.9, or the oldest of them when all are taken.
    std::string keptName(const std::string& base);
    // Records a failed step of a write ("write", "rename" ...) with the system's reason.
    bool fail(const char* step);
    std::string dir_;
    FileOps& ops_;
    int lockFd_ = -1;
    bool saving_ = true;
    bool failing_ = false;
    Why why_ = Why::None;
    std::string notice_;
    std::string writeError_;
    int failedFlushes_ = 0;
    std::uint64_t noticeVersion_ = 0;
    std::optional<std::string> onDisk_; // the file's text when known to match a write of ours
};

// Serialises the store's contents: a JSON object of strings, keys sorted.
std::string encodeStore(const std::map<std::string, std::string>& data);
Expected<std::map<std::string, std::string>> decodeStore(const std::string& text);

} // namespace bm::native
