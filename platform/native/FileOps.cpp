#include "platform/native/FileOps.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace bm::native {

namespace {
class SystemFileOps : public FileOps {
public:
    int openForWrite(const std::string& path) override {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    bool writeAll(int fd, const char* data, std::size_t size) override {
        while (size > 0) {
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
