#include "platform/native/FileStore.h"

#include "engine/core/json.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bm::native {

namespace {
bool makeDirs(const std::string& dir) {
    std::string cur;
    std::stringstream ss(dir);
    std::string part;
    if (!dir.empty() && dir[0] == '/') cur = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        cur += part + "/";
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

std::string encodeStore(const std::map<std::string, std::string>& data) {
    json j = json::object();
    for (auto& [k, v] : data) j[k] = v;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

Expected<std::map<std::string, std::string>> decodeStore(const std::string& text) {
    auto j = parseJson(text, FileStore::kFileName);
    if (!j) return j.error();
    if (!j->is_object()) return Error{std::string(FileStore::kFileName) + ": expected an object"};
    std::map<std::string, std::string> out;
    for (auto& [k, v] : j->items()) {
        auto s = asString(v);
        if (!s) return Error{std::string(FileStore::kFileName) + ": '" + k + "' is not a string"};
        out[k] = *s;
    }
    return out;
}

Expected<std::unique_ptr<FileStore>> FileStore::open(const std::string& dir, FileOps& ops) {
    if (!makeDirs(dir)) return Error{"cannot create the data directory " + dir + ": " + std::strerror(errno)};
    std::unique_ptr<FileStore> s(new FileStore(dir, ops));
    std::string lockPath = dir + "/" + kLockName;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Error{"cannot open " + lockPath + ": " + std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        s->notice_ = "Another copy of the game is running on " + dir + "; this copy will not save progress.";
    } else {
        s->lockFd_ = fd;
        // A temporary file left by an interrupted write is never the record.
        ops.remove(dir + "/" + kTempName);
    }
    std::ifstream in(dir + "/" + kFileName, std::ios::binary);
    if (in) {
        std::stringstream buf;
        buf << in.rdbuf();
        auto data = decodeStore(buf.str());
        if (data) {
            s->data_ = std::move(*data);
        } else if (s->writable()) {
            // Keep the unreadable file for inspection rather than writing over it.
            std::string bad = dir + "/" + kFileName + ".bad";
            ::rename((dir + "/" + kFileName).c_str(), bad.c_str());
            s->notice_ = "The saved data in " + dir + " could not be read; it was kept as " + bad + ".";
        }
    }
    return s;
}

FileStore::~FileStore() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool FileStore::flush() {
    ++flushes_;
    if (!writable()) return false;
    std::string text = encodeStore(data_);
    std::string tmp = dir_ + "/" + kTempName;
    std::string dst = dir_ + "/" + kFileName;
    int fd = ops_.openForWrite(tmp);
    if (fd < 0) {
        ++failedFlushes_;
        return false;
    }
    // A failed flush is never retried on the same descriptor: the next write starts anew.
    bool ok = ops_.writeAll(fd, text.data(), text.size()) && ops_.flush(fd);
    ok = ops_.close(fd) && ok;
    if (ok) ok = ops_.rename(tmp, dst);
    if (!ok) {
        ops_.remove(tmp);
        ++failedFlushes_;
        return false;
    }
    if (!ops_.flushDirectory(dir_)) {
        ++failedFlushes_;
        return false;
    }
    return true;
}

} // namespace bm::native
