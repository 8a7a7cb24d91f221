/*
 * Runs one PostgreSQL server for the whole test program and gives tests stores on it or on a
 * SQLite file. The first PostgresServer::get() does the setup: find the programs, make a folder,
 * initdb, pg_ctl start. A failed step leaves port_ at 0 and its reason in why_, so FreshStore asks
 * ready() before newDatabase(). The destructor stops the server, then deletes its folder.
 */
#include "tests/tools/report-receiver/ReceiverTestSupport.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace bm::test {

namespace {
// A port free on loopback just now.
int freePort() {
    // Binding to port 0 lets the kernel choose, and getsockname reads the choice back. The socket
    // is closed on return, so another process can take the port first; a failed bind gives 0.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// The newest installed server's programs (Debian keeps them out of PATH); BM_POSTGRES_BIN
// names another folder of them.
std::string serverBin() {
    if (const char* bin = std::getenv("BM_POSTGRES_BIN")) return bin;
    std::error_code ec;
    int best = -1;
    std::string dir;
    for (auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        // Compared as numbers, so 16 beats 9, which text order would reverse.
        int version = std::atoi(e.path().filename().c_str());
        if (version > best && fs::exists(e.path() / "bin" / "initdb", ec)) {
            best = version;
            dir = (e.path() / "bin").string();
        }
    }
    return dir;
}

std::string tail(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    // Keeps the last 600 bytes, the end of the log being where a failure shows; a missing file
    // gives an empty string.
    return s.size() > 600 ? s.substr(s.size() - 600) : s;
}
} // namespace

bool postgresRequired() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

PostgresServer& PostgresServer::get() {
    static PostgresServer server;
    return server;
}

std::string PostgresServer::run(const std::string& command) {
    // The cd comes first because the unprivileged user may have no right to the caller's folder.
    std::string full = "cd '" + dir_.string() + "' && " + asUser_ + command + " >>'" +
                       (dir_ / "setup.log").string() + "' 2>&1";
    int rc = std::system(full.c_str());
    if (rc == 0) return {};
    // std::system returns a wait status: exit code 1 arrives as 256, and WEXITSTATUS makes it 1
    // again.
    return command + " failed (" + std::to_string(WEXITSTATUS(rc)) +
           "): " + tail(dir_ / "setup.log") + tail(dir_ / "server.log");
}

PostgresServer::PostgresServer() {
    bin_ = serverBin();
    if (bin_.empty()) {
        why_ = "PostgreSQL is not installed (apt-get install postgresql)";
        return;
    }
    char tmpl[] = "/tmp/bm-pg-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        why_ = "cannot make a temporary folder";
        return;
    }
    dir_ = tmpl;
    // PostgreSQL refuses to run as root: then the server runs as nobody.
    if (::geteuid() == 0) {
        // mkdtemp makes the folder for its owner alone, so without the chown initdb could not
        // write in it.
        if (::chown(dir_.c_str(), 65534, 65534) != 0) {
            why_ = "cannot give the temporary folder to an unprivileged user";
            return;
        }
        asUser_ = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    std::string data = (dir_ / "data").string();
    why_ = run("'" + bin_ + "/initdb' -D '" + data + "' -A trust -U bm -E UTF8 --locale=C --no-sync");
    if (!why_.empty()) return;
    // Each attempt takes a new port and overwrites why_, so success clears it and otherwise the
    // last failure stays.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int port = freePort();
        // With -w the command returns once the server takes connections, or fails after 30
        // seconds. The -k folder holds its Unix socket, as the default one may not be writable for
        // this user.
        why_ = run("'" + bin_ + "/pg_ctl' -D '" + data + "' -l '" + (dir_ / "server.log").string() +
                   "' -w -t 30 -o \"-c listen_addresses=127.0.0.1 -p " + std::to_string(port) +
                   " -k '" + dir_.string() + "' -c fsync=off -c max_connections=200\" start");
        if (why_.empty()) {
            port_ = port;
            return;
        }
    }
}

PostgresServer::~PostgresServer() {
    // An immediate stop skips the clean shutdown, which is no loss as the data is deleted next.
    if (port_ > 0)
        run("'" + bin_ + "/pg_ctl' -D '" + (dir_ / "data").string() + "' -m immediate -w stop");
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

std::string PostgresServer::exec(const std::string& address, const std::string& sql) {
    PGconn* c = PQconnectdb(address.c_str());
    std::string err;
    if (PQstatus(c) != CONNECTION_OK) {
        err = PQerrorMessage(c);
    } else {
        PGresult* r = PQexec(c, sql.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            err = PQerrorMessage(c);
        PQclear(r);
    }
    // Needed after a failed connect too. It frees the text PQerrorMessage points to, so err is
    // filled before.
    PQfinish(c);
    return err;
}

std::string PostgresServer::newDatabase() {
    std::string base = "postgresql://bm@127.0.0.1:" + std::to_string(port_) + "/";
    // Process id and counter keep names apart: bm_4711_0, then bm_4711_1.
    std::string name = "bm_" + std::to_string(::getpid()) + "_" + std::to_string(databases_++);
    std::string err = exec(base + "postgres", "CREATE DATABASE " + name + ";");
    return err.empty() ? base + name : std::string();
}

std::string backendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

FreshStore::FreshStore(Backend b, bool open) {
    if (b == Backend::Sqlite) {
        where = file.str();
    } else {
        auto& pg = PostgresServer::get();
        if (!pg.ready()) {
            unavailable = "no PostgreSQL server for the test: " + pg.why();
            return;
        }
        where = pg.newDatabase();
        if (where.empty()) {
            unavailable = "cannot make a database on the test's PostgreSQL server";
            return;
        }
    }
    // where is set by now, so the caller can build an old schema there before opening it.
    if (!open) return;
    auto s = receiver::ReportStore::open(where);
    if (!s) {
        error = s.error().message;
        return;
    }
    store = std::move(*s);
}

} // namespace bm::test
