/*
 * Keeps the reports in SQLite and picks the backend by the form of the address. openSqliteStore
 * opens the file, sets its lock wait and journal, then has migrate bring the schema up to date
 * before the caller gets the store. After that all callers share one connection: each method that
 * touches the database holds the mutex from preparing its statement to reading the result or the
 * error text, because SQLite keeps the last error and the change count per connection.
 */
#include "tools/report-receiver/ReportStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <mutex>

namespace bm::receiver {

namespace {
std::string lastError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The schema's steps; step n brings a database from version n to n + 1 (the first makes the
// table on an empty database).
const char* const kSqliteMigrations[] = {
    "CREATE TABLE reports ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " received_at TEXT NOT NULL,"
    " text TEXT NOT NULL);",
    "ALTER TABLE reports ADD COLUMN done INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX reports_received_at ON reports (received_at);",
    "ALTER TABLE reports ADD COLUMN request_key TEXT;"
    "CREATE UNIQUE INDEX reports_request_key ON reports (request_key);",
};
// migrate indexes the list by version, so a new step goes at the end together with a raised
// kSchemaVersion. Existing steps must stay as they are, as databases past them never run them
// again.
static_assert(sizeof kSqliteMigrations / sizeof *kSqliteMigrations == kSchemaVersion);

// A prepared statement, finalized when it goes.
struct Stmt {
    Stmt(sqlite3* db, const char* sql) {
        ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
    }
    ~Stmt() { sqlite3_finalize(st); }
    void text(int i, const std::string& s) {
        sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    std::string column(int i) const {
        // The text is fetched before its length, the order SQLite asks for, since fetching may
        // convert the value. A NULL column gives a null pointer and length 0, thus an empty
        // string.
        const unsigned char* t = sqlite3_column_text(st, i);
        return std::string(t ? reinterpret_cast<const char*>(t) : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
    }
    sqlite3_stmt* st = nullptr;
    bool ok = false;
};

// Relies on the column order id, received_at, text, done; both SELECTs that feed it must keep to
// that.
Report rowOf(const Stmt& s) {
    Report r;
    r.id = sqlite3_column_int64(s.st, 0);
    r.receivedAt = s.column(1);
    r.text = s.column(2);
    r.done = sqlite3_column_int(s.st, 3) != 0;
    return r;
}

class SqliteStore final : public ReportStore {
public:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    ~SqliteStore() override { sqlite3_close(db_); }

    Status migrate(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        char* err = nullptr;
        // The message is copied first, as ROLLBACK replaces the connection's error text. When
        // BEGIN itself failed there is nothing to roll back, and that error is ignored.
        auto fail = [&](const std::string& what) {
            std::string msg = err ? err : lastError(db_);
            sqlite3_free(err);
            sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
            return Error{path + ": " + what + ": " + msg};
        };
        // One writer at a time: two receivers starting together migrate once.
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, &err) != SQLITE_OK)
            return fail("cannot set up the database");
        // Read only once the write lock is held: a second receiver that waited at BEGIN sees the
        // version the first one committed.
        int version = versionLocked();
        if (version < 0) return fail("cannot read the schema version");
        if (version > kSchemaVersion)
            return fail("the database is of a newer version (" + std::to_string(version) +
                        ") than this receiver");
        // A version 1 file runs entries 1 and 2 and ends at version 3; a current one skips the
        // loop.
        for (int v = version; v < kSchemaVersion; ++v) {
            std::string step = std::string(kSqliteMigrations[v]) +
                               "PRAGMA user_version=" + std::to_string(v + 1) + ";";
            if (sqlite3_exec(db_, step.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
                return fail("cannot upgrade the database to version " + std::to_string(v + 1));
        }
        if (sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, &err) != SQLITE_OK)
            return fail("cannot set up the database");
        return {};
    }

    Status add(const std::string& text, const std::string& receivedAt) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // request_key is left NULL here; SQLite's unique index counts NULLs as distinct, so it
        // admits many such rows.
        Stmt s(db_, "INSERT INTO reports (received_at, text) VALUES (?1, ?2);");
        if (!s.ok) return Error{"cannot store the report: " + lastError(db_)};
        // The text is bound as given, byte for byte.
        s.text(1, receivedAt);
        s.text(2, text);
        if (sqlite3_step(s.st) != SQLITE_DONE)
            return Error{"cannot store the report: " + lastError(db_)};
        return {};
    }

    Expected<std::vector<Report>> listSince(const std::string& since) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        // Compares text, which matches time order because utcNow writes fixed-width fields. A bare
        // date such as 2026-12-22 sorts before 2026-12-22T00:00:00.000Z, so that whole day is
        // included.
        Stmt s(
            db_,
            "SELECT id, received_at, text, done FROM reports WHERE received_at >= ?1 ORDER BY id;");
        if (!s.ok) return Error{"cannot read the reports: " + lastError(db_)};
        s.text(1, since);
        std::vector<Report> out;
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) out.push_back(rowOf(s));
        // An end other than SQLITE_DONE is a failure, and the rows gathered so far are dropped
        // rather than passed off as the full list.
        if (rc != SQLITE_DONE) return Error{"cannot read the reports: " + lastError(db_)};
        return out;
    }

    Expected<ReportPage> page(const ReportQuery& q) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        ReportPage out;
        // instr, like PostgreSQL's strpos, is a plain substring match (no pattern characters).
        Stmt count(db_, "SELECT count(*) FROM reports WHERE ?1 = '' OR instr(text, ?1) > 0;");
        // Must keep the same filter as the count, or total would not fit the pages. Offset 100
        // with limit 50 skips the 100 newest matches and returns up to 50 after them.
        Stmt rows(
            db_,
            "SELECT id, received_at, text, done FROM reports WHERE ?1 = '' OR instr(text, ?1) > 0"
            " ORDER BY id DESC LIMIT ?2 OFFSET ?3;");
        if (!count.ok || !rows.ok) return Error{"cannot read the reports: " + lastError(db_)};
        count.text(1, q.search);
        if (sqlite3_step(count.st) != SQLITE_ROW)
            return Error{"cannot read the reports: " + lastError(db_)};
        out.total = sqlite3_column_int64(count.st, 0);
        rows.text(1, q.search);
        sqlite3_bind_int(rows.st, 2, q.limit);
        sqlite3_bind_int64(rows.st, 3, q.offset);
        int rc;
        while ((rc = sqlite3_step(rows.st)) == SQLITE_ROW) out.reports.push_back(rowOf(rows));
        if (rc != SQLITE_DONE) return Error{"cannot read the reports: " + lastError(db_)};
        return out;
    }

    Expected<bool> setDone(long long id, bool done) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Stmt s(db_, "UPDATE reports SET done = ?1 WHERE id = ?2;");
        if (!s.ok) return Error{"cannot mark the report: " + lastError(db_)};
        sqlite3_bind_int(s.st, 1, done ? 1 : 0);
        sqlite3_bind_int64(s.st, 2, id);
        if (sqlite3_step(s.st) != SQLITE_DONE)
            return Error{"cannot mark the report: " + lastError(db_)};
        // SQLite counts matched rows even when the mark already had that value, so false means
        // only that no row has this id.
        return sqlite3_changes(db_) > 0;
    }

    Expected<int> schemaVersion() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        int v = versionLocked();
        if (v < 0) return Error{"cannot read the schema version: " + lastError(db_)};
        return v;
    }

    const char* backend() const override { return "sqlite"; }

    std::string journalMode() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        Stmt s(db_, "PRAGMA journal_mode;");
        return s.ok && sqlite3_step(s.st) == SQLITE_ROW ? s.column(0) : std::string();
    }

private:
    // PRAGMA user_version; 0 with a reports table is a database from before versions (1).
    int versionLocked() const {
        // The caller must hold mutex_, which one thread cannot lock twice; -1 means that a query
        // failed.
        Stmt v(db_, "PRAGMA user_version;");
        if (!v.ok || sqlite3_step(v.st) != SQLITE_ROW) return -1;
        int version = sqlite3_column_int(v.st, 0);
        if (version != 0) return version;
        // A fresh file and an old one both read 0. Finding the table makes it 1, which skips the
        // CREATE TABLE that would fail on it.
        Stmt t(db_,
               "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'reports';");
        if (!t.ok || sqlite3_step(t.st) != SQLITE_ROW) return -1;
        return sqlite3_column_int(t.st, 0) > 0 ? 1 : 0;
    }

    sqlite3* db_;
    mutable std::mutex mutex_;
};
} // namespace

bool isPostgresAddress(const std::string& where) {
    return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

Expected<std::unique_ptr<ReportStore>> ReportStore::open(const std::string& where) {
    return isPostgresAddress(where) ? openPostgresStore(where) : openSqliteStore(where);
}

Expected<std::unique_ptr<ReportStore>> openSqliteStore(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = lastError(db);
        sqlite3_close(db);
        return Error{path + ": cannot open the database: " + msg};
    }
    // From here the store owns db, so each early return below closes it.
    auto store = std::make_unique<SqliteStore>(db);
    // Lets migrate's BEGIN and later statements wait up to 5000 ms for another process's lock
    // instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    char* err = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                     &err) != SQLITE_OK) {
        std::string msg = err ? err : lastError(db);
        sqlite3_free(err);
        return Error{path + ": cannot set up the database: " + msg};
    }
    if (store->journalMode() != "wal")
        return Error{path + ": the database cannot run with a write-ahead log"};
    if (auto st = store->migrate(path); !st) return st.error();
    return std::unique_ptr<ReportStore>(std::move(store));
}

std::string withoutPassword(const std::string& address) {
    std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    // An '@' after the first '/' is not taken as the end of a user part, and a ':' after the '@'
    // opens a port; both leave the address as it is. U:P@H/D becomes U:***@H/D.
    std::size_t at = address.find('@', scheme + 3), slash = address.find('/', scheme + 3);
    if (at == std::string::npos || (slash != std::string::npos && slash < at)) return address;
    std::size_t colon = address.find(':', scheme + 3);
    if (colon == std::string::npos || colon > at) return address;
    return address.substr(0, colon + 1) + "***" + address.substr(at);
}

std::string utcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    // Taken from the same instant as secs: 1700000000123 ms gives .123.
    long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

} // namespace bm::receiver
