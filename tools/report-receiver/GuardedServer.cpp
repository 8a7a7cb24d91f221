/*
 * Serves each connection on a worker thread, bounding both how long a request may take to arrive
 * and how many connections one address holds. The worker first asks enter for a slot for the
 * peer's address, then runs requests through a DeadlineStream whose deadline is set anew before
 * each one, and gives the slot back with leave. A connection that gets no slot is answered with a
 * fixed 503 and closed. Workers share the open_ counts and refused_ under mutex_, and slotFreed_
 * wakes those waiting for a slot.
 */
#include "tools/report-receiver/GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace bm::receiver {

namespace {
using Clock = std::chrono::steady_clock;

// Any family but IPv4 and IPv6 gives an empty string and leaves port as it was. The buffer is
// sized for the longer IPv6 form, so both fit.
std::string addressOf(const sockaddr_storage& ss, int* port) {
    char buf[INET6_ADDRSTRLEN] = {};
    if (ss.ss_family == AF_INET) {
        auto* a = reinterpret_cast<const sockaddr_in*>(&ss);
        inet_ntop(AF_INET, &a->sin_addr, buf, sizeof buf);
        if (port) *port = ntohs(a->sin_port);
    } else if (ss.ss_family == AF_INET6) {
        auto* a = reinterpret_cast<const sockaddr_in6*>(&ss);
        inet_ntop(AF_INET6, &a->sin6_addr, buf, sizeof buf);
        if (port) *port = ntohs(a->sin6_port);
    }
    return buf;
}

std::string peerOf(int fd, int* port = nullptr) {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return {};
    return addressOf(ss, port);
}

// Above 0 when the socket is ready, 0 on timeout, below 0 on error. A negative wait is raised to
// 0, because poll takes a negative timeout as "wait forever". A signal restarts the wait with the
// full time.
int pollFor(int fd, short events, std::chrono::milliseconds wait) {
    pollfd p{fd, events, 0};
    int ms = static_cast<int>(std::max<long long>(0, wait.count()));
    int rc;
    do {
        rc = ::poll(&p, 1, ms);
    } while (rc < 0 && errno == EINTR);
    return rc;
}

// A socket whose reads stop at the request's deadline as well as at each read's timeout.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int fd, const ConnectionLimits& limits) : fd_(fd), limits_(limits) {}
    void startRequest() { deadline_ = Clock::now() + limits_.requestDeadline; }

    // Bytes already in buf_ count as readable; poll knows only what is still in the kernel.
    bool is_readable() const override { return begin_ < end_ || waitRead() > 0; }
    bool is_writable() const override { return pollFor(fd_, POLLOUT, limits_.writeTimeout) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        // The socket is touched only when the buffer is used up, so a caller reading one byte at a
        // time does not cost a system call per byte.
        if (begin_ == end_) {
            if (waitRead() <= 0) return -1;
            ssize_t n;
            do {
                n = ::recv(fd_, buf_, sizeof buf_, 0);
            } while (n < 0 && errno == EINTR);
            // 0 (the peer closed its side) and errors go to the caller unchanged, leaving the
            // buffer empty.
            if (n <= 0) return n;
            begin_ = 0;
            end_ = static_cast<size_t>(n);
        }
        size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buf_ + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a
            // SIGPIPE, which would end the process. Fewer than size bytes may go out; the count is
            // returned.
            n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = peerOf(fd_, &port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage ss{};
        socklen_t len = sizeof ss;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&ss), &len) == 0)
            ip = addressOf(ss, &port);
    }
    socket_t socket() const override { return fd_; }
    bool buffered() const { return begin_ < end_; }

private:
    int waitRead() const {
        // The shorter limit wins: with a 5 s read timeout, 8 s left waits 5 s and 3 s left waits 3
        // s. Under a millisecond left rounds to 0 and counts as expired.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left.count() <= 0) return 0;
        return pollFor(fd_, POLLIN, std::min(left, limits_.readTimeout));
    }
    int fd_;
    const ConnectionLimits& limits_;
    // Already expired at construction, so startRequest must run before the first read.
    Clock::time_point deadline_ = Clock::now();
    char buf_[4096];
    size_t begin_ = 0, end_ = 0;
};

// MSG_DONTWAIT keeps a client that does not read from holding up the worker. Content-Length must
// match the body's 26 bytes if the text changes.
void refuse(int fd) {
    static const char answer[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\n"
        "Content-Length: 26\r\nConnection: close\r\n\r\ntoo many open connections\n";
    (void)!::send(fd, answer, sizeof answer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}
} // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
    int workers = std::max(1, limits_.workers);
    new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
}

long GuardedServer::refused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
}

void GuardedServer::widenBacklog(int backlog) {
    socket_t s = svr_sock_;
    if (s != INVALID_SOCKET)
        ::listen(s, backlog); // listening again only changes the queue's length
}

bool GuardedServer::enter(const std::string& address) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The lookup adds a zero entry for a new address, so this must run under the lock; wait_for
    // holds it at each check.
    auto hasRoom = [&] { return limits_.perClient <= 0 || open_[address] < limits_.perClient; };
    if (!slotFreed_.wait_for(lock, limits_.slotWait, hasRoom)) {
        ++refused_;
        return false;
    }
    ++open_[address];
    return true;
}

void GuardedServer::leave(const std::string& address) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = open_.find(address);
        // Entries are erased at zero, so the map does not grow with every address ever seen.
        if (it != open_.end() && --it->second <= 0) open_.erase(it);
    }
    // Waiters for different addresses share this condition, so waking just one could pick an
    // address that still has no room.
    slotFreed_.notify_all();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    std::string address = peerOf(sock);
    bool ok = false;
    if (!enter(address)) {
        refuse(sock);
    } else {
        DeadlineStream stream(sock, limits_);
        for (int left = std::max(1, limits_.keepAliveRequests); left > 0; --left) {
            // Wait for the next request no longer than the idle time.
            if (!stream.buffered() && pollFor(sock, POLLIN, limits_.keepAliveIdle) <= 0) break;
            // On the last permitted request, or once the listening socket is gone, process_request
            // is told to close the connection after its answer.
            bool last = left == 1 || svr_sock_ == INVALID_SOCKET;
            bool closed = false;
            stream.startRequest();
            ok = process_request(stream, last, closed, nullptr);
            if (!ok || closed || last) break;
        }
        leave(address);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace bm::receiver
