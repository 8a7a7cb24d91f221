#pragma once
// The reports received, in an SQLite database (write-ahead log): each with the time it came
// (UTC) and the text of the form's field. Safe to use from several threads.
#include "engine/core/expected.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace bm::receiver {

struct Report {
    long long id = 0;
    std::string receivedAt; // e.g. 2026-12-22T22:15:00.123Z
    std::string text;
};

class ReportStore {
public:
    // Opens (or makes) the database file and its table.
    static Expected<std::unique_ptr<ReportStore>> open(const std::string& path);
    ~ReportStore();
    ReportStore(const ReportStore&) = delete;
    ReportStore& operator=(const ReportStore&) = delete;

    Status add(const std::string& text, const std::string& receivedAt);
    Expected<std::vector<Report>> list() const;
    // The journal mode the database runs in ("wal").
    std::string journalMode() const;

private:
    explicit ReportStore(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    mutable std::mutex mutex_;
};

// The time now in UTC, as stored.
std::string utcNow();

} // namespace bm::receiver
