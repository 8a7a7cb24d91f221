#pragma once
// An HTTP server that slow or greedy clients cannot starve: each request must be read whole
// within a deadline (a header line now and then does not keep it open), and one client
// address holds at most a few connections at a time; the rest are closed at once.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

namespace bm::receiver {

struct ConnectionLimits {
    std::chrono::milliseconds requestDeadline{10000}; // to read one request, head and body
    std::chrono::milliseconds readTimeout{5000};      // for any single read
    std::chrono::milliseconds writeTimeout{10000};    // for any single write
    std::chrono::milliseconds keepAliveIdle{2000};    // between requests on one connection
    int perClient = 8;                                // open connections of one address (0: any)
    // How long a connection past the limit waits for one of its address's to close before it
    // is refused: a client that closes one connection and opens the next is not refused
    // because the server had not yet seen the first one end.
    std::chrono::milliseconds slotWait{200};
    int workers = 48; // connections served at once in all
    int keepAliveRequests = 20;
};

class GuardedServer : public httplib::Server {
public:
    explicit GuardedServer(ConnectionLimits limits);
    // Connections refused so far because their address had too many open.
    long refused() const;
    // Lets many connections wait to be accepted (the library listens with a queue of 5, which
    // a burst of reports overflows into slow retransmits); call after binding.
    void widenBacklog(int backlog = 1024);

private:
    bool process_and_close_socket(socket_t sock) override;
    bool enter(const std::string& address);
    void leave(const std::string& address);

    ConnectionLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable slotFreed_;
    std::map<std::string, int> open_;
    long refused_ = 0;
};

} // namespace bm::receiver
