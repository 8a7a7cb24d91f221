#pragma once
// The file operations the native store writes through, so that tests can make any of
// them fail.
#include <cstddef>
#include <string>

namespace bm::native {

// A file read whole, if it is a regular file no larger than the limit.
struct FileRead {
    enum class Kind { Read, Missing, Unreadable, NotRegular, TooLarge } kind = Kind::Missing;
    std::string text;  // Read: the contents
    std::string error; // Unreadable: why (the system's message)
};

class FileOps {
public:
    virtual ~FileOps() = default;
    // Reads a regular file without following a link and without waiting on a pipe or device.
    virtual FileRead readRegular(const std::string& path, std::size_t limit);
    // Whether the path names anything at all (a file, a link, a pipe ...).
    virtual bool exists(const std::string& path);
    // Whether the path is a directory (following links, as the system's own checks do).
    virtual bool isDirectory(const std::string& path);
    // Makes one directory; false (errno set) when it cannot, or when it is there already.
    virtual bool makeDirectory(const std::string& path);
    // Each returns false (or -1) on failure, as the system call would.
    virtual int openForWrite(const std::string& path) = 0;
    virtual bool writeAll(int fd, const char* data, std::size_t size) = 0;
    virtual bool flush(int fd) = 0;
    virtual bool close(int fd) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool flushDirectory(const std::string& dir) = 0;
    virtual void remove(const std::string& path) = 0;
};

// The real ones (POSIX).
FileOps& systemFileOps();

} // namespace bm::native
