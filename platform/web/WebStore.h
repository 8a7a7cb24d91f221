#pragma once
// The store on the web: a map in memory, loaded by the page before the game starts; each
// flush hands the whole contents to the page, which commits it to IndexedDB (or
// localStorage). A page that another tab of the game locked out never writes.
#include "engine/services/memory_store.h"

namespace bm::web {

class WebStore : public MemoryStore {
public:
    // Loading, before the game starts: no commit.
    void load(const std::string& key, const std::string& value) { data_[key] = value; }
    void setReadOnly() { writable_ = false; }
    // This page now holds the game: the contents are read anew from the page and written again.
    void takeOver() {
        data_.clear();
        writable_ = true;
    }
    bool writable() const override { return writable_; }
    bool flush() override;
    // The page could not commit the last contents: the next flush writes them again.
    void commitFailed() { ++failedCommits_; }
    int failedCommits() const { return failedCommits_; }
    // Hands a value that could not be read to the page, which keeps it in an object store of
    // its own (numbered, the last few kept) before any later commit; each text once.
    bool keepAside(const std::string& key, const std::string& value) override;
    std::string savingNotice() const override;
    bool savingNoticeOnce() const override { return keptAside_; }
    std::uint64_t savingNoticeVersion() const override { return noticeVersion_; }

private:
    bool writable_ = true;
    int failedCommits_ = 0;
    bool keptAside_ = false;
    std::uint64_t noticeVersion_ = 0;
    std::map<std::string, std::string> kept_;
};

// The contents as the page stores them: a JSON object of strings.
std::string encodeContents(const std::map<std::string, std::string>& data);

} // namespace bm::web
