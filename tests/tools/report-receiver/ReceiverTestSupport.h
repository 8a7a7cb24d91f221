#pragma once
// For the receiver's tests: a temporary SQLite file, a PostgreSQL server of the test's own
// (started once per test program, as an unprivileged user when run as root), and a store
// of either kind.
#include "tools/report-receiver/ReceiverServer.h"
#include "tools/report-receiver/ReportStore.h"

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace bm::test {

struct TempDb {
    TempDb() {
        path = std::filesystem::temp_directory_path() /
               ("bm-rx-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db");
        clean();
    }
    ~TempDb() { clean(); }
    void clean() {
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + s);
    }
    std::string str() const { return path.string(); }
    std::filesystem::path path;
    static inline int counter = 0;
};

// A PostgreSQL server in a temporary folder on a loopback port, stopped when the program ends.
class PostgresServer {
public:
    // The server of this program, started on first use; ready() tells whether it runs.
    static PostgresServer& get();
    ~PostgresServer();
    bool ready() const { return port_ > 0; }
    // Why it could not start.
    const std::string& why() const { return why_; }
    // A new empty database on it; its address (postgresql://...).
    std::string newDatabase();
    // Runs SQL on a database (for setting up old schemas); an error message or empty.
    std::string exec(const std::string& address, const std::string& sql);
    int port() const { return port_; }

private:
    PostgresServer();
    std::string run(const std::string& command); // as the server's user; empty when it worked
    std::filesystem::path dir_;
    std::string bin_, why_, asUser_;
    int port_ = 0;
    int databases_ = 0;
};

// The two kinds of store the receiver's tests run on.
enum class Backend { Sqlite, Postgres };
std::string backendName(Backend b);
// GoogleTest prints the kind by name in the test list and in failures.
inline void PrintTo(Backend b, std::ostream* os) { *os << backendName(b); }

// A fresh store of a kind, or the reason it cannot be had (PostgreSQL not starting).
struct FreshStore {
    // With open false only the empty file or database is made (store stays empty).
    explicit FreshStore(Backend b, bool open = true);
    std::string where;       // the file or address
    std::string unavailable; // why PostgreSQL is not there (skipped, or failed under CI)
    std::string error;       // the store would not open: always a failure
    std::unique_ptr<receiver::ReportStore> store;
    TempDb file;
};

// The receiver on a free loopback port with a fresh store, serving on a thread of its own;
// nothing runs when the store is missing (see BM_NEED_STORE).
struct RunningReceiver {
    explicit RunningReceiver(receiver::ReceiverOptions o = {}, Backend b = Backend::Sqlite)
        : fresh(b) {
        if (!fresh.store) return;
        store = fresh.store.get();
        o.port = 0;
        server = std::make_unique<receiver::ReceiverServer>(std::move(o), *store);
        port = *server->bind();
        thread = std::thread([this] { server->serve(); });
    }
    ~RunningReceiver() {
        if (!server) return;
        server->stop();
        thread.join();
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_decompress(false);
        return c;
    }
    std::size_t stored() const { return store->list()->size(); }
    FreshStore fresh;
    receiver::ReportStore* store = nullptr;
    std::unique_ptr<receiver::ReceiverServer> server;
    int port = 0;
    std::thread thread;
};

// Under CI (CI=true) a missing PostgreSQL fails the test; elsewhere it is skipped.
bool postgresRequired();

} // namespace bm::test

// In a test on a Backend parameter: skips (or, under CI, fails) when the store is missing.
#define BM_NEED_STORE(fresh)                                                                       \
    do {                                                                                           \
        if (!(fresh).error.empty()) FAIL() << (fresh).error;                                       \
        if (!(fresh).unavailable.empty()) {                                                        \
            if (::bm::test::postgresRequired()) FAIL() << (fresh).unavailable;                     \
            GTEST_SKIP() << (fresh).unavailable;                                                   \
        }                                                                                          \
    } while (0)
