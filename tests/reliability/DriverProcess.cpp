/*
 * Runs the driver as a child process with its three standard streams on pipes, and lets a test
 * talk to it, kill it or let it finish. send() writes commands; line(), kill(), finish() and
 * errorText() take in output through drain(), which sorts the bytes into complete lines and error
 * text. A descriptor of -1 means that the stream is closed, and a pid_ of -1 that there is no
 * child to signal or reap.
 */
#include "tests/reliability/DriverProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#ifndef BM_DRIVER
#define BM_DRIVER "brackenmoor-driver"
#endif

namespace bm::reliability {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& what) {
    // The counter keeps directories of one process apart, the process id those of processes
    // running side by side.
    static int counter = 0;
    path_ = (fs::temp_directory_path() /
             ("bm-rel-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                .string();
    // An earlier process with the same id may have left a directory of this name behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The overload with an error code reports failure without throwing, as a destructor must not
    // throw.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

DriverProcess::DriverProcess(const std::vector<std::string>& args) {
    int inPipe[2], outPipe[2], errPipe[2];
    // Close-on-exec keeps these ends out of other children; a copy of a write end held elsewhere
    // would delay the end of file that kill() and finish() wait for.
    if (::pipe2(inPipe, O_CLOEXEC) != 0) return;
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) return;
    std::vector<std::string> argv{BM_DRIVER};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers lead into argv's strings, so argv must be complete before they are taken.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = ::fork();
    // dup2 clears close-on-exec on the copies, so the new program keeps just descriptors 0, 1 and
    // 2 of these pipes. If it cannot be started, the child exits with 127, which finish() returns.
    if (pid == 0) {
        ::dup2(inPipe[0], 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    err_ = errPipe[0];
    pid_ = pid;
    // A child that dies must not take the test with it through SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    if (pid_ > 0) kill();
    for (int fd : {in_, out_, err_})
        if (fd >= 0) ::close(fd);
}

bool DriverProcess::send(const std::string& text) {
    if (in_ < 0) return false;
    const char* p = text.data();
    std::size_t n = text.size();
    // A pipe may accept part of the text, so the loop goes on from the first unwritten byte.
    while (n > 0) {
        ssize_t w = ::write(in_, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads what is available on stdout and stderr, waiting at most timeoutMs for the first byte.
void DriverProcess::drain(int timeoutMs) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    int nfds = 0;
    pollfd active[2];
    for (auto& f : fds)
        if (f.fd >= 0) active[nfds++] = f;
    if (nfds == 0) return;
    if (::poll(active, static_cast<nfds_t>(nfds), timeoutMs) <= 0) return;
    char buf[65536];
    for (int i = 0; i < nfds; ++i) {
        if (!(active[i].revents & (POLLIN | POLLHUP))) continue;
        ssize_t n = ::read(active[i].fd, buf, sizeof buf);
        // A reference, so that closing at end of file also marks the member as -1 and later calls
        // leave it out.
        int& fd = active[i].fd == out_ ? out_ : err_;
        if (n <= 0) {
            ::close(fd);
            fd = -1;
            continue;
        }
        if (&fd == &err_) {
            errText_.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        partial_.append(buf, static_cast<std::size_t>(n));
        std::size_t nl;
        // A read may stop in mid-line: "ab\ncd" yields the line "ab" and leaves "cd" in partial_
        // until its newline comes. A line cut off by the child's death is not reported.
        while ((nl = partial_.find('\n')) != std::string::npos) {
            lines_.push_back(partial_.substr(0, nl));
            partial_.erase(0, nl + 1);
        }
    }
}

std::optional<std::string> DriverProcess::line(std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    // drain() may return with error text or half a line, so the time left is worked out afresh on
    // each round.
    while (taken_ >= lines_.size()) {
        if (out_ < 0) return std::nullopt;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        drain(static_cast<int>(left.count()));
    }
    return lines_[taken_++];
}

void DriverProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once reaped, the id may be given to another process, so it must not be signalled again.
    pid_ = -1;
    // Whatever the child wrote before it died is still in the pipes.
    while (out_ >= 0 || err_ >= 0) drain(1000);
}

int DriverProcess::finish() {
    // Closing the input comes first: a child that reads to the end of its input would otherwise
    // not exit. The output is then emptied before waitpid, as a child blocked on a full pipe could
    // not exit either.
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    while (out_ >= 0 || err_ >= 0) drain(1000);
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DriverProcess::errorText() {
    if (err_ >= 0) drain(0);
    return errText_;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace bm::reliability
