// report-receiver: receives the game's bug reports and keeps them in an SQLite file or a
// PostgreSQL database; serves the maker's inbox; `list` writes the stored reports out.
#include "tools/report-receiver/Export.h"
#include "tools/report-receiver/ReceiverServer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {
// Takes the stream so that asked-for help goes to stdout with exit code 0, while the same text
// after a mistake goes to stderr with exit code 2. The defaults quoted here are plain text:
// reports.sqlite3 and jsonl are set again in main, and main sets no default for the host, port or
// path, so a changed default must be changed here too.
void usage(std::ostream& out) {
    out << "usage: report-receiver serve [--host HOST] [--port PORT] [--db FILE|postgresql://...]\n"
           "                             [--token-file FILE] [--origin URL]... [--static DIR]\n"
           "                             [--max-per-client N] [--field KEY] [--path PATH]\n"
           "       report-receiver list [--db FILE|postgresql://...] [--since DATE]\n"
           "                            [--format text|csv|jsonl]\n"
           "\n"
           "serve  takes bug reports posted to PATH (default /report) on HOST:PORT (default\n"
           "       127.0.0.1:8081; --host 0.0.0.0 to listen on every interface, best behind a\n"
           "       TLS proxy) and stores each before answering 200.\n"
           "       --db FILE            an SQLite file (default reports.sqlite3), for one "
           "machine;\n"
           "       --db postgresql://USER@HOST:PORT/DBNAME\n"
           "                            a PostgreSQL database that several receivers share behind\n"
           "                            a load balancer. The password goes in ~/.pgpass or the "
           "file\n"
           "                            PGPASSFILE names, never on the command line.\n"
           "       The schema is made or upgraded on start (numbered migrations).\n"
           "       --token-file FILE    turns on the inbox at /inbox; its first line is the token\n"
           "                            (16 characters or more, e.g. `openssl rand -hex 32`), "
           "which\n"
           "                            the page asks for once and sends as a Bearer header.\n"
           "       --origin URL         the inbox's public origin (https://reports.example.org)\n"
           "                            when behind a proxy; marks are changed only from it.\n"
           "                            Default: http(s):// and the request's Host.\n"
           "       --max-per-client N   open connections one client address may hold (default 8;\n"
           "                            behind a proxy all clients share its address: raise it, "
           "or\n"
           "                            0 for no limit, and let the proxy limit each client).\n"
           "       --static DIR         also serves the files of DIR, with their precompressed\n"
           "                            NAME.br / NAME.gz copies; NAME.HASH.EXT files (HASH 8-64\n"
           "                            lowercase hex digits) are cached for a year, others "
           "revalidated.\n"
           "list   writes the stored reports, oldest first: --since DATE (2026-12-22 or\n"
           "       2026-12-22T10:00:00Z, UTC) keeps those received from then on; --format jsonl\n"
           "       (default), csv (cells a spreadsheet would run as formulas are quoted) or "
           "text.\n";
}

// Returns the code it is given, so that a caller can report and leave main in one statement.
// Mistakes in the arguments pass 2; failures while running, such as a store that won't open or a
// port that can't be bound, keep the default 1.
int fail(const std::string& message, int code = 1) {
    std::cerr << "report-receiver: " << message << "\n";
    return code;
}
} // namespace

// Parses every option before anything is opened, so a bad argument ends the run without touching
// the database. Both commands then open the same kind of store: list prints from it and returns,
// while serve goes on to set up signals, bind the port and block until stopped.
int main(int argc, char** argv) {
    if (argc < 2) {
        usage(std::cerr);
        return 2;
    }
    std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        usage(std::cout);
        return 0;
    }
    if (cmd != "serve" && cmd != "list") {
        std::cerr << "report-receiver: unknown command " << cmd << "\n";
        usage(std::cerr);
        return 2;
    }
    bm::receiver::ReceiverOptions opt;
    std::string db = "reports.sqlite3", since;
    auto format = bm::receiver::ExportFormat::Jsonl;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        }
        // Every option other than help takes a value, so this one check covers them all and makes
        // the read of the next argument below stay in range.
        if (i + 1 >= argc) return fail(a + " needs a value", 2);
        // Steps past the value, so it is never read as an option itself, even if it starts with
        // dashes. A repeated option overwrites the earlier value, except --origin, which adds to a
        // list.
        std::string v = argv[++i];
        // Only --db belongs to both commands. The other branches also test cmd, so `list --port
        // 80` falls through to the unknown option error instead of being silently ignored.
        if (a == "--db") db = v;
        else if (cmd == "serve" && a == "--host")
            opt.host = v;
        else if (cmd == "serve" && a == "--field")
            opt.field = v;
        else if (cmd == "serve" && a == "--path")
            opt.path = v;
        else if (cmd == "serve" && a == "--origin")
            opt.inbox.origins.push_back(v);
        else if (cmd == "serve" && a == "--token-file") {
            auto token = bm::receiver::readTokenFile(v);
            if (!token) return fail("--token-file: " + token.error().message, 2);
            opt.inbox.token = *token;
        } else if (cmd == "serve" && a == "--port") {
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            // Text left after the digits, as in "80x", leaves *end non-zero and is refused. A
            // number too large for long comes back from strtol as the largest or smallest long, so
            // the range test refuses it too, and the cast to int below can't lose digits.
            if (!end || *end || p < 0 || p > 65535)
                return fail("--port: expected a number from 0 to 65535", 2);
            opt.port = static_cast<int>(p);
        } else if (cmd == "serve" && a == "--max-per-client") {
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // strtol gives 0 for an empty value, and 0 means no limit here, so emptiness is tested
            // on its own to keep `--max-per-client ""` from lifting the limit.
            if (!end || *end || v.empty() || n < 0 || n > 100000)
                return fail("--max-per-client: expected a number from 0 to 100000", 2);
            opt.limits.perClient = static_cast<int>(n);
        } else if (cmd == "serve" && a == "--static") {
            opt.staticFiles = bm::receiver::StaticFiles::open(v);
            if (!opt.staticFiles) return fail("--static: " + v + " is not a folder", 2);
        } else if (cmd == "list" && a == "--since") {
            auto s = bm::receiver::sinceValue(v);
            if (!s)
                return fail(
                    "--since: expected a date (2026-12-22) or a UTC time (2026-12-22T10:00:00Z)", 2);
            // Keeps the converted value, not the text as typed, since this is what listSince gets.
            since = *s;
        } else if (cmd == "list" && a == "--format") {
            auto f = bm::receiver::exportFormatNamed(v);
            if (!f) return fail("--format: expected text, csv or jsonl", 2);
            format = *f;
        } else {
            std::cerr << "report-receiver: unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    // An address that changes when its password is taken out must have held one. This is checked
    // before the store is opened, so such an address is never used to connect.
    if (bm::receiver::isPostgresAddress(db) && bm::receiver::withoutPassword(db) != db)
        return fail(
            "--db: a password on the command line is visible to every user; put it in ~/.pgpass or "
            "the file PGPASSFILE names",
            2);
    auto store = bm::receiver::ReportStore::open(db);
    if (!store) return fail(store.error().message);
    if (cmd == "list") {
        auto reports = (*store)->listSince(since);
        if (!reports) return fail(reports.error().message);
        std::cout << bm::receiver::formatReports(*reports, format) << std::flush;
        // The flush above pushes buffered output out before the stream is tested, so a failed
        // write, for instance to a full disk, gives exit code 1 instead of passing for a complete
        // export.
        return std::cout ? 0 : 1;
    }
    // Stop on SIGINT or SIGTERM: the signals are taken by a thread of their own.
    sigset_t sigs;
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGTERM);
    // A new thread inherits the signal mask of the thread that starts it, so blocking must come
    // before the server and the waiter are made. In a thread left unblocked, either signal would
    // take its default action and end the process without server.stop().
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);
    // The server is given the store by reference; store is declared earlier in main and so is
    // destroyed after it.
    bm::receiver::ReceiverServer server(opt, **store);
    auto port = server.bind();
    if (!port) return fail(port.error().message);
    // Prints the port that bind() returned, not opt.port, because the two can differ when port 0
    // is asked for. std::endl flushes, so the line is seen before serve() blocks, even through a
    // pipe.
    std::cout << "listening on http://" << opt.host << ":" << *port << opt.path << " ("
              << (*store)->backend() << (opt.inbox.token.empty() ? "" : ", inbox at /inbox") << ")"
              << std::endl;
    std::thread waiter([&server, sigs] {
        int sig = 0;
        sigwait(&sigs, &sig);
        server.stop();
    });
    bool ok = server.serve();
    // serve() can also return without a signal, and the waiter would then sit in sigwait forever
    // and join would hang. SIGTERM is blocked in that thread too, so this one is taken by sigwait
    // and doesn't end the process; server.stop() is then called after serve() has returned. The
    // join also has to come before server is destroyed, as the waiter holds a reference to it.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return ok ? 0 : 1;
}
