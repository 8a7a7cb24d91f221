/*
 * Holds the POSIX calls for reading a regular file up to a size limit and for writing one in
 * separate steps: open, write, flush, close, rename, flush the directory. The caller puts the
 * steps in order and must check each, as failure comes back only as false or a negative
 * descriptor. systemFileOps gives out one shared instance, which keeps no state.
 */
#include "platform/native/FileOps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bm::native {

FileRead FileOps::readRegular(const std::string& path, std::size_t limit) {
    FileRead r;
    // O_NOFOLLOW: a link is not read through; O_NONBLOCK: a pipe does not hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW makes opening a symbolic link fail with ELOOP, so a link is reported as
        // NotRegular and not as Unreadable.
        if (errno == ENOENT) r.kind = FileRead::Kind::Missing;
        else if (errno == ELOOP)
            r.kind = FileRead::Kind::NotRegular;
        else {
            r.kind = FileRead::Kind::Unreadable;
            r.error = std::strerror(errno);
        }
        return r;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer is for the very file that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.kind = FileRead::Kind::NotRegular;
        return r;
    }
    // The limit itself is allowed: with a limit of 100, a file of 100 bytes is read and one of 101
    // is TooLarge.
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        r.kind = FileRead::Kind::TooLarge;
        return r;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Text read before the error stays in r.text, so callers must go by kind.
        if (n < 0) {
            r.kind = FileRead::Kind::Unreadable;
            r.error = std::strerror(errno);
            break;
        }
        if (n == 0) {
            r.kind = FileRead::Kind::Read;
            break;
        }
        r.text.append(buf, static_cast<std::size_t>(n));
        if (r.text.size() > limit) { // it grew while being read
            r.kind = FileRead::Kind::TooLarge;
            r.text.clear();
            break;
        }
    }
    ::close(fd);
    return r;
}

bool FileOps::exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link exists here, while isDirectory follows a
    // link to its target.
    return ::lstat(path.c_str(), &st) == 0;
}

bool FileOps::isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// False as well when the path already exists or its parent does not.
bool FileOps::makeDirectory(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }

namespace {
class SystemFileOps : public FileOps {
public:
    int openForWrite(const std::string& path) override {
        // O_TRUNC empties an existing file at once, before anything new is written.
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    bool writeAll(int fd, const char* data, std::size_t size) override {
        while (size > 0) {
            // write may take only part: if 4 of 10 bytes go out, the next round starts at the
            // fifth with 6 left.
            ssize_t n = ::write(fd, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool flush(int fd) override { return ::fsync(fd) == 0; }
    bool close(int fd) override { return ::close(fd) == 0; }
    bool rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    // A rename is sure to survive a power loss only once the directory holding the name has been
    // synced too.
    bool flushDirectory(const std::string& dir) override {
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }
    void remove(const std::string& path) override { ::unlink(path.c_str()); }
};
} // namespace

FileOps& systemFileOps() {
    static SystemFileOps ops;
    return ops;
}

} // namespace bm::native
