#include "tools/report-receiver/ReportStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

namespace bm::receiver {

namespace {
std::string lastError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }
} // namespace

Expected<std::unique_ptr<ReportStore>> ReportStore::open(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = lastError(db);
        sqlite3_close(db);
        return Error{path + ": cannot open the database: " + msg};
    }
    std::unique_ptr<ReportStore> store(new ReportStore(db));
    sqlite3_busy_timeout(db, 5000);
    const char* setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS reports ("
                        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " received_at TEXT NOT NULL,"
                        " text TEXT NOT NULL);";
    char* err = nullptr;
    if (sqlite3_exec(db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : lastError(db);
        sqlite3_free(err);
        return Error{path + ": cannot set up the database: " + msg};
    }
    if (store->journalMode() != "wal") return Error{path + ": the database cannot run with a write-ahead log"};
    return store;
}

ReportStore::~ReportStore() { sqlite3_close(db_); }

std::string ReportStore::journalMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* st = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode;", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return mode;
}

Status ReportStore::add(const std::string& text, const std::string& receivedAt) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO reports (received_at, text) VALUES (?1, ?2);", -1, &st, nullptr) !=
        SQLITE_OK)
        return Error{"cannot store the report: " + lastError(db_)};
    // The text is bound as given, byte for byte.
    sqlite3_bind_text(st, 1, receivedAt.data(), static_cast<int>(receivedAt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Error{"cannot store the report: " + lastError(db_)};
    return {};
}

Expected<std::vector<Report>> ReportStore::list() const {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT id, received_at, text FROM reports ORDER BY id;", -1, &st, nullptr) != SQLITE_OK)
        return Error{"cannot read the reports: " + lastError(db_)};
    std::vector<Report> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Report r;
        r.id = sqlite3_column_int64(st, 0);
        r.receivedAt.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                            static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        const unsigned char* t = sqlite3_column_text(st, 2);
        r.text.assign(t ? reinterpret_cast<const char*>(t) : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
        out.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Error{"cannot read the reports: " + lastError(db_)};
    return out;
}

std::string utcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

} // namespace bm::receiver
