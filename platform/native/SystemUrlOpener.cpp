/*
 * Checks a URL's scheme and starts the opener program on it as a child process without waiting for
 * it. The ids of started children are kept so that they can be reaped: finished ones at the next
 * open, the rest in the destructor, which blocks until they exit.
 */
#include "platform/native/SystemUrlOpener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bm::native {

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() { reap(true); }

bool SystemUrlOpener::allowed(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}

void SystemUrlOpener::reap(bool wait) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        // With WNOHANG a result of 0 means the child is still running, so it stays listed. Its id,
        // or -1 on an error, drops the entry.
        pid_t r = ::waitpid(*it, &status, wait ? 0 : WNOHANG);
        if (r == 0) {
            ++it;
            continue;
        }
        it = children_.erase(it);
    }
}

void SystemUrlOpener::open(const std::string& url) {
    reap(false);
    lastError_.clear();
    // Anything else (an option-like "-x", a file path, another scheme) is not ours to open.
    if (!allowed(url)) {
        lastError_ = "not an http, https or mailto URL";
        return;
    }
    // argv takes pointers to writable characters, so both strings are copied.
    std::string prog = program_, arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = program_.find('/') == std::string::npos
                 ? ::posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ)
                 : ::posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        // posix_spawn returns the error number itself, so rc is used here and not errno.
        lastError_ = std::string("cannot start ") + program_ + ": " + std::strerror(rc);
        return;
    }
    children_.push_back(pid);
}

} // namespace bm::native
