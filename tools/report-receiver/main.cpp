// report-receiver: receives the game's bug reports and keeps them in an SQLite database;
// `list` prints the stored reports, one JSON object a line.
#include "engine/core/json.h"
#include "tools/report-receiver/ReceiverServer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {
void usage(std::ostream& out) {
    out << "usage: report-receiver serve [--host HOST] [--port PORT] [--db FILE] [--field KEY]\n"
           "                             [--path PATH] [--static DIR]\n"
           "       report-receiver list [--db FILE]\n"
           "  serve: takes bug reports posted to PATH (default /report) on HOST:PORT\n"
           "         (default 127.0.0.1:8081) and stores them in FILE (default reports.sqlite3);\n"
           "         --static DIR also serves the files of DIR.\n"
           "  list:  prints the stored reports.\n";
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage(std::cerr);
        return 2;
    }
    std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h") {
        usage(std::cout);
        return 0;
    }
    if (cmd != "serve" && cmd != "list") {
        std::cerr << "report-receiver: unknown command " << cmd << "\n";
        usage(std::cerr);
        return 2;
    }
    bm::receiver::ReceiverOptions opt;
    std::string db = "reports.sqlite3";
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "report-receiver: " << a << " needs a value\n";
            return 2;
        }
        std::string v = argv[++i];
        if (a == "--db") db = v;
        else if (cmd == "serve" && a == "--host") opt.host = v;
        else if (cmd == "serve" && a == "--field") opt.field = v;
        else if (cmd == "serve" && a == "--path") opt.path = v;
        else if (cmd == "serve" && a == "--port") {
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || p < 0 || p > 65535) {
                std::cerr << "report-receiver: --port: expected a number from 0 to 65535\n";
                return 2;
            }
            opt.port = static_cast<int>(p);
        } else if (cmd == "serve" && a == "--static") {
            opt.staticFiles = bm::receiver::StaticFiles::open(v);
            if (!opt.staticFiles) {
                std::cerr << "report-receiver: --static: " << v << " is not a folder\n";
                return 2;
            }
        } else {
            std::cerr << "report-receiver: unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    auto store = bm::receiver::ReportStore::open(db);
    if (!store) {
        std::cerr << "report-receiver: " << store.error().message << "\n";
        return 1;
    }
    if (cmd == "list") {
        auto reports = (*store)->list();
        if (!reports) {
            std::cerr << "report-receiver: " << reports.error().message << "\n";
            return 1;
        }
        for (auto& r : *reports) {
            bm::json j = bm::json::object();
            j["id"] = r.id;
            j["time"] = r.receivedAt;
            j["text"] = r.text;
            std::cout << j.dump(-1, ' ', false, bm::json::error_handler_t::replace) << "\n";
        }
        return 0;
    }
    // Stop on SIGINT or SIGTERM: the signals are taken by a thread of their own.
    sigset_t sigs;
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);
    bm::receiver::ReceiverServer server(opt, **store);
    auto port = server.bind();
    if (!port) {
        std::cerr << "report-receiver: " << port.error().message << "\n";
        return 1;
    }
    std::cout << "listening on http://" << opt.host << ":" << *port << opt.path << std::endl;
    std::thread waiter([&server, sigs] {
        int sig = 0;
        sigwait(&sigs, &sig);
        server.stop();
    });
    bool ok = server.serve();
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return ok ? 0 : 1;
}
