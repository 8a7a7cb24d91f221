#pragma once
// The report receiver: takes the bug-report form by POST, stores each report and answers
// 200; with a folder given it also serves that folder's files.
#include "tools/report-receiver/GuardedServer.h"
#include "tools/report-receiver/Inbox.h"
#include "tools/report-receiver/ReportStore.h"
#include "tools/report-receiver/StaticFiles.h"

#include <memory>
#include <optional>
#include <string>

namespace bm::receiver {

struct ReceiverOptions {
    std::string host = "127.0.0.1";
    int port = 8081; // 0: any free port
    std::string path = "/report";
    std::string field = "entry.1000000";
    std::size_t maxBody = 64 * 1024;
    std::optional<StaticFiles> staticFiles;
    ConnectionLimits limits;
    InboxOptions inbox;
};

class ReceiverServer {
public:
    ReceiverServer(ReceiverOptions options, ReportStore& store);
    ~ReceiverServer();
    // Binds the socket; the port it got (an error when it cannot bind).
    Expected<int> bind();
    // Serves until stop (blocks).
    bool serve();
    void stop();
    int port() const { return port_; }
    // Connections turned away because their address had too many open.
    long refused() const;

private:
    void serveFile(const httplib::Request& req, httplib::Response& res) const;

    ReceiverOptions options_;
    ReportStore& store_;
    std::unique_ptr<GuardedServer> server_;
    int port_ = 0;
};

} // namespace bm::receiver
