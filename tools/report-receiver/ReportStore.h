#pragma once
// The reports received: each with the time it came (UTC), the text of the form's field and
// a read/done mark. Kept in an SQLite file (write-ahead log) or in a PostgreSQL database
// that several receivers share. Safe to use from several threads.
#include "engine/core/expected.h"

#include <memory>
#include <string>
#include <vector>

namespace bm::receiver {

struct Report {
    long long id = 0;
    std::string receivedAt; // e.g. 2026-12-22T22:15:00.123Z
    std::string text;
    bool done = false;
};

// One page of the inbox: newest first, only reports whose text holds search (a plain,
// case-sensitive substring; empty matches all).
struct ReportQuery {
    std::string search;
    long long offset = 0;
    int limit = 50;
};

struct ReportPage {
    std::vector<Report> reports;
    long long total = 0; // reports matching the search, on all pages
};

// The schema's version after every migration has run: 1 the reports, 2 their read/done mark,
// 3 a key per stored request (so that a retried insert is not stored twice). A database made
// before versions were kept (the reports table alone) is version 1.
constexpr int kSchemaVersion = 3;

class ReportStore {
public:
    // An SQLite file, or a PostgreSQL database for a postgresql:// (or postgres://) address;
    // makes or upgrades the schema.
    static Expected<std::unique_ptr<ReportStore>> open(const std::string& where);
    virtual ~ReportStore() = default;
    ReportStore(const ReportStore&) = delete;
    ReportStore& operator=(const ReportStore&) = delete;

    virtual Status add(const std::string& text, const std::string& receivedAt) = 0;
    // Every report, oldest first.
    Expected<std::vector<Report>> list() const { return listSince(""); }
    // The reports received at or after since (an ISO time or date; empty for all), oldest first.
    virtual Expected<std::vector<Report>> listSince(const std::string& since) const = 0;
    virtual Expected<ReportPage> page(const ReportQuery& query) const = 0;
    // Sets a report's mark; false when there is no such report.
    virtual Expected<bool> setDone(long long id, bool done) = 0;
    virtual Expected<int> schemaVersion() const = 0;
    // "sqlite" or "postgresql".
    virtual const char* backend() const = 0;
    // The journal mode an SQLite database runs in ("wal"); empty for PostgreSQL.
    virtual std::string journalMode() const { return {}; }

protected:
    ReportStore() = default;
};

// True when where names a PostgreSQL database rather than a file.
bool isPostgresAddress(const std::string& where);

Expected<std::unique_ptr<ReportStore>> openSqliteStore(const std::string& path);
Expected<std::unique_ptr<ReportStore>> openPostgresStore(const std::string& address);

// The time now in UTC, as stored.
std::string utcNow();

// An address with its password (if any) hidden, for messages.
std::string withoutPassword(const std::string& address);

} // namespace bm::receiver
