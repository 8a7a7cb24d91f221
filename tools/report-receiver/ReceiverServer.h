#pragma once
// The report receiver: takes the bug-report form by POST, stores each report and answers
// 200; with a folder given it also serves that folder's files.
#include "tools/report-receiver/ReportStore.h"
#include "tools/report-receiver/StaticFiles.h"

#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace bm::receiver {

struct ReceiverOptions {
    std::string host = "127.0.0.1";
    int port = 8081;          // 0: any free port
    std::string path = "/report";
    std::string field = "entry.1000000";
    std::size_t maxBody = 64 * 1024;
    std::optional<StaticFiles> staticFiles;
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

private:
    ReceiverOptions options_;
    ReportStore& store_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};

} // namespace bm::receiver
