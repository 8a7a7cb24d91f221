// The reports in PostgreSQL through libpq, with the SQLite store's schema and guarantees: a
// report is one INSERT committed before the answer, so what is acknowledged is stored once.
#include "tools/report-receiver/FormBody.h"
#include "tools/report-receiver/ReportStore.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace bm::receiver {

namespace {
// Step n brings the schema from version n to n + 1, as in the SQLite store.
const char* const kPostgresMigrations[] = {
    "CREATE TABLE reports ("
    " id BIGSERIAL PRIMARY KEY,"
    " received_at TEXT NOT NULL,"
    " text TEXT NOT NULL);",
    "ALTER TABLE reports ADD COLUMN done BOOLEAN NOT NULL DEFAULT FALSE;"
    "CREATE INDEX reports_received_at ON reports (received_at);",
    "ALTER TABLE reports ADD COLUMN request_key TEXT;"
    "CREATE UNIQUE INDEX reports_request_key ON reports (request_key);",
};
static_assert(sizeof kPostgresMigrations / sizeof *kPostgresMigrations == kSchemaVersion);

// Taken by whichever receiver migrates, so that receivers starting together migrate once.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(726570);";

// A query's result, cleared when it goes.
struct Result {
    explicit Result(PGresult* r) : res(r) {}
    ~Result() { PQclear(res); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    bool is(ExecStatusType t) const { return res && PQresultStatus(res) == t; }
    std::string cell(int row, int col) const {
        return std::string(PQgetvalue(res, row, col),
                           static_cast<std::size_t>(PQgetlength(res, row, col)));
    }
    PGresult* res;
};

std::string messageOf(PGconn* c) {
    std::string m = c ? PQerrorMessage(c) : "out of memory";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
}

Report rowOf(const Result& r, int i) {
    Report out;
    out.id = std::strtoll(PQgetvalue(r.res, i, 0), nullptr, 10);
    out.receivedAt = r.cell(i, 1);
    out.text = r.cell(i, 2);
    out.done = r.cell(i, 3) == "t";
    return out;
}

class PostgresStore final : public ReportStore {
public:
    explicit PostgresStore(std::string address) : address_(std::move(address)) {}
    ~PostgresStore() override {
        for (PGconn* c : idle_) PQfinish(c);
    }

    // A connection of the pool (made when none is idle, at most kMax at once); a broken one
    // is made anew.
    class Lease {
    public:
        Lease(const PostgresStore& s) : store_(s), conn_(s.acquire(error_)) {}
        ~Lease() { store_.release(conn_); }
        PGconn* get() const { return conn_; }
        const std::string& error() const { return error_; }

    private:
        const PostgresStore& store_;
        std::string error_;
        PGconn* conn_;
    };

    Status connectFirst() {
        Lease c(*this);
        if (!c.get()) return Error{withoutPassword(address_) + ": cannot connect: " + c.error()};
        return migrate(c.get());
    }

    Status add(const std::string& text, const std::string& receivedAt) override {
        if (!isCleanText(text))
            return Error{"cannot store the report: PostgreSQL text must be UTF-8 without NUL"};
        // The key makes the insert safe to send again: if the first try was committed before
        // its connection broke, the second stores nothing more.
        std::string key = requestKey();
        std::string error;
        auto r = query("INSERT INTO reports (received_at, text, request_key) VALUES ($1, $2, $3)"
                       " ON CONFLICT (request_key) DO NOTHING;",
                       {receivedAt.c_str(), text.c_str(), key.c_str()}, PGRES_COMMAND_OK, error);
        if (!r) return Error{"cannot store the report: " + error};
        return {};
    }

    Expected<std::vector<Report>> listSince(const std::string& since) const override {
        std::string error;
        // Compared byte by byte, as SQLite does, whatever the database's collation.
        auto r = query("SELECT id, received_at, text, done FROM reports WHERE received_at "
                       "COLLATE \"C\" >= $1 ORDER BY id;",
                       {since.c_str()}, PGRES_TUPLES_OK, error);
        if (!r) return Error{"cannot read the reports: " + error};
        std::vector<Report> out;
        for (int i = 0; i < PQntuples(r->res); ++i) out.push_back(rowOf(*r, i));
        return out;
    }

    Expected<ReportPage> page(const ReportQuery& q) const override {
        std::string limit = std::to_string(q.limit), offset = std::to_string(q.offset), error;
        // strpos, like SQLite's instr, is a plain substring match (no pattern characters).
        auto count = query("SELECT count(*) FROM reports WHERE $1 = '' OR strpos(text, $1) > 0;",
                           {q.search.c_str()}, PGRES_TUPLES_OK, error);
        if (!count) return Error{"cannot read the reports: " + error};
        auto rows = query("SELECT id, received_at, text, done FROM reports"
                          " WHERE $1 = '' OR strpos(text, $1) > 0"
                          " ORDER BY id DESC LIMIT $2::bigint OFFSET $3::bigint;",
                          {q.search.c_str(), limit.c_str(), offset.c_str()}, PGRES_TUPLES_OK, error);
        if (!rows) return Error{"cannot read the reports: " + error};
        ReportPage out;
        out.total = std::strtoll(PQgetvalue(count->res, 0, 0), nullptr, 10);
        for (int i = 0; i < PQntuples(rows->res); ++i) out.reports.push_back(rowOf(*rows, i));
        return out;
    }

    Expected<bool> setDone(long long id, bool done) override {
        std::string ids = std::to_string(id), error;
        auto r = query("UPDATE reports SET done = $1::boolean WHERE id = $2::bigint;",
                       {done ? "true" : "false", ids.c_str()}, PGRES_COMMAND_OK, error);
        if (!r) return Error{"cannot mark the report: " + error};
        return std::string(PQcmdTuples(r->res)) != "0";
    }

    Expected<int> schemaVersion() const override {
        Lease c(*this);
        if (!c.get()) return Error{"cannot read the schema version: " + c.error()};
        int v = versionOf(c.get());
        if (v < 0) return Error{"cannot read the schema version: " + messageOf(c.get())};
        return v;
    }

    const char* backend() const override { return "postgresql"; }

private:
    static constexpr std::size_t kMax = 16;

    // Runs a statement on a pooled connection, and once more on a new one when that one
    // turns out broken (the server restarted since it was last used): every statement here
    // is safe to send twice.
    std::unique_ptr<Result> query(const char* sql, std::vector<const char*> values,
                                  ExecStatusType want, std::string& error) const {
        for (int attempt = 0;; ++attempt) {
            Lease c(*this);
            if (!c.get()) {
                error = c.error();
                return nullptr;
            }
            auto r = std::make_unique<Result>(PQexecParams(c.get(), sql,
                                                           static_cast<int>(values.size()), nullptr,
                                                           values.data(), nullptr, nullptr, 0));
            if (r->is(want)) return r;
            error = messageOf(c.get());
            if (attempt > 0 || PQstatus(c.get()) != CONNECTION_BAD) return nullptr;
        }
    }

    // 128 random bits in hexadecimal, from the system's random source.
    static std::string requestKey() {
        static thread_local std::random_device random;
        char buf[33];
        std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", random(), random(), random(), random());
        return buf;
    }

    // schema_version's row; none with a reports table is a database from before versions (1).
    static int versionOf(PGconn* c) {
        Result t(PQexec(c, "SELECT to_regclass('schema_version') IS NOT NULL, "
                           "to_regclass('reports') IS NOT NULL;"));
        if (!t.is(PGRES_TUPLES_OK)) return -1;
        bool hasVersion = t.cell(0, 0) == "t", hasReports = t.cell(0, 1) == "t";
        if (hasVersion) {
            Result v(PQexec(c, "SELECT max(version) FROM schema_version;"));
            if (!v.is(PGRES_TUPLES_OK)) return -1;
            if (!PQgetisnull(v.res, 0, 0)) return std::atoi(PQgetvalue(v.res, 0, 0));
        }
        return hasReports ? 1 : 0;
    }

    Status migrate(PGconn* c) {
        auto exec = [&](const std::string& sql) {
            Result r(PQexec(c, sql.c_str()));
            return r.is(PGRES_COMMAND_OK) || r.is(PGRES_TUPLES_OK);
        };
        auto fail = [&](const std::string& what) {
            std::string msg = messageOf(c);
            exec("ROLLBACK;");
            return Error{withoutPassword(address_) + ": " + what + ": " + msg};
        };
        if (!exec("BEGIN;") || !exec(kMigrationLock)) return fail("cannot set up the database");
        int version = versionOf(c);
        if (version < 0) return fail("cannot read the schema version");
        if (version > kSchemaVersion)
            return fail("the database is of a newer version (" + std::to_string(version) +
                        ") than this receiver");
        for (int v = version; v < kSchemaVersion; ++v) {
            std::string step =
                std::string(kPostgresMigrations[v]) +
                "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
                "DELETE FROM schema_version; INSERT INTO schema_version VALUES (" +
                std::to_string(v + 1) + ");";
            if (!exec(step))
                return fail("cannot upgrade the database to version " + std::to_string(v + 1));
        }
        if (!exec("COMMIT;")) return fail("cannot set up the database");
        return {};
    }

    PGconn* acquire(std::string& error) const {
        std::unique_lock<std::mutex> lock(mutex_);
        freed_.wait(lock, [&] { return !idle_.empty() || open_ < kMax; });
        PGconn* c = nullptr;
        if (!idle_.empty()) {
            c = idle_.back();
            idle_.pop_back();
        } else {
            ++open_;
        }
        lock.unlock();
        // A new or remade connection is set up once; a pooled one is used as it is.
        bool fresh = !c;
        if (fresh) {
            c = PQconnectdb(address_.c_str());
            // Notices ("already exists, skipping") are not for the receiver's output.
            PQsetNoticeProcessor(
                c, [](void*, const char*) {}, nullptr);
        } else if (PQstatus(c) != CONNECTION_OK) {
            PQreset(c);
            fresh = true;
        }
        if (PQstatus(c) != CONNECTION_OK || (fresh && PQsetClientEncoding(c, "UTF8") != 0)) {
            error = messageOf(c);
            PQfinish(c);
            lock.lock();
            --open_;
            freed_.notify_one();
            return nullptr;
        }
        return c;
    }

    void release(PGconn* c) const {
        if (!c) return;
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(c);
        freed_.notify_one();
    }

    std::string address_;
    mutable std::mutex mutex_;
    mutable std::condition_variable freed_;
    mutable std::vector<PGconn*> idle_;
    mutable std::size_t open_ = 0;
};
} // namespace

Expected<std::unique_ptr<ReportStore>> openPostgresStore(const std::string& address) {
    auto store = std::make_unique<PostgresStore>(address);
    if (auto st = store->connectFirst(); !st) return st.error();
    return std::unique_ptr<ReportStore>(std::move(store));
}

} // namespace bm::receiver
