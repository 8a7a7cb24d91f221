#include "platform/native/FileStore.h"

#include "engine/core/json.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bm::native {

namespace {
// Makes the directory and those above it that are missing; each new one is flushed into the
// one above, so that a power cut after the first save cannot lose the directory with it.
bool makeDirs(FileOps& ops, const std::string& dir) {
    std::string cur;
    std::stringstream ss(dir);
    std::string part;
    if (!dir.empty() && dir[0] == '/') cur = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        // The directory above, without its trailing slash ("/" and "." as they are).
        std::string above = cur.empty()      ? "."
                            : cur.size() > 1 ? cur.substr(0, cur.size() - 1)
                                             : cur;
        cur += part;
        if (!ops.isDirectory(cur)) {
            if (!ops.makeDirectory(cur) && errno != EEXIST) return false;
            int e = errno;
            ops.flushDirectory(above); // at best effort: the directory is there to use either way
            errno = e;
        }
        cur += "/";
    }
    return ops.isDirectory(dir);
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

namespace {
const char* kNotSavingSecondCopy =
    "このゲームは別のウィンドウでも開かれています。\nここでの進行状況は保存されません。";
const char* kNotSavingUnreadable =
    "保存データを読み込めないため、\nここでの進行状況は保存されません。";
const char* kKeptAside = "保存データが壊れていたため、\n別のファイルに残して新しく始めました。";
const char* kWriteFailed = "進行状況を保存できませんでした。\n次に進んだときにもう一度保存します。";
} // namespace

Expected<std::unique_ptr<FileStore>> FileStore::open(const std::string& dir, FileOps& ops) {
    std::unique_ptr<FileStore> s(new FileStore(dir, ops));
    std::string file = dir + "/" + kFileName;
    if (!makeDirs(ops, dir)) {
        // Nowhere to write: play on without saving rather than refuse to start.
        s->saving_ = false;
        s->why_ = Why::Unreadable;
        s->notice_ = "Cannot create the data directory " + dir + " (" + std::strerror(errno) +
                     "); this copy will not save progress.";
        return s;
    }
    std::string lockPath = dir + "/" + kLockName;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        s->why_ = Why::Unreadable;
        s->notice_ = "Cannot open " + lockPath + " (" + std::strerror(errno) +
                     "); this copy will not save progress.";
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        s->why_ = Why::SecondCopy;
        s->notice_ = "Another copy of the game is running on " + dir +
                     "; this copy will not save progress.";
    } else {
        s->lockFd_ = fd;
        // A temporary file left by an interrupted write is never the record.
        ops.remove(dir + "/" + kTempName);
    }
    FileRead r = ops.readRegular(file, kMaxBytes);
    switch (r.kind) {
    case FileRead::Kind::Missing: break;
    case FileRead::Kind::Read: {
        auto data = decodeStore(r.text);
        if (data) {
            s->data_ = std::move(*data);
            // The file holds what an unchanged store would write.
            if (encodeStore(s->data_) == r.text) s->onDisk_ = r.text;
            break;
        }
        [[fallthrough]];
    }
    case FileRead::Kind::TooLarge:
        if (!s->writable()) break; // another copy owns the file: leave it to that one
        if (std::string kept = s->keepFileAside(); !kept.empty()) {
            s->why_ = Why::KeptAside;
            s->notice_ = "The saved data in " + dir + " could not be read; it was kept as " + kept +
                         ".";
        } else {
            s->saving_ = false;
            s->why_ = Why::Unreadable;
            s->notice_ = "The saved data in " + dir +
                         " could not be read and could not be kept aside (" + std::strerror(errno) +
                         "); this copy will not save progress.";
        }
        break;
    case FileRead::Kind::Unreadable:
    case FileRead::Kind::NotRegular:
        // Never written over: whatever it holds stays for the copy of the game that can read it.
        s->saving_ = false;
        if (s->why_ == Why::None) s->why_ = Why::Unreadable;
        s->notice_ = file +
                     (r.kind == FileRead::Kind::NotRegular ? " is not a regular file"
                                                           : " cannot be read (" + r.error + ")") +
                     "; this copy will not save progress.";
        break;
    }
    return s;
}

namespace {
// The k-th kept copy of a file: base, base.2 … base.9.
std::string keptCopy(const std::string& base, int k) {
    return k == 1 ? base : base + "." + std::to_string(k);
}
} // namespace

std::string FileStore::keptName(const std::string& base) {
    auto nth = [&](int k) { return keptCopy(base, k); };
    for (int k = 1; k <= kKeptCopies; ++k)
        if (!ops_.exists(nth(k))) return nth(k);
    // All kept: the oldest copy gives way to the newest.
    std::string name;
    struct stat oldest {};
    for (int k = 1; k <= kKeptCopies; ++k) {
        struct stat st {};
        if (::lstat(nth(k).c_str(), &st) == 0 && (name.empty() || st.st_mtime < oldest.st_mtime)) {
            name = nth(k);
            oldest = st;
        }
    }
    return name;
}

std::string FileStore::keepFileAside() {
    std::string file = dir_ + "/" + kFileName;
    std::string name = keptName(file + ".bad");
    if (name.empty() || !ops_.rename(file, name)) return "";
    return name;
}

bool FileStore::keepAside(const std::string& key, const std::string& value) {
    if (!writable()) return false;
    std::string base = dir_ + "/" + kFileName + "." + key + ".bad";
    // The same damaged text is kept once, however often it is read.
    std::string newest;
    std::time_t newestTime = 0;
    for (int k = 1; k <= kKeptCopies; ++k) {
        std::string n = keptCopy(base, k);
        struct stat st {};
        if (::lstat(n.c_str(), &st) == 0 && (newest.empty() || st.st_mtime >= newestTime)) {
            newest = n;
            newestTime = st.st_mtime;
        }
    }
    if (!newest.empty()) {
        FileRead r = ops_.readRegular(newest, kMaxBytes);
        if (r.kind == FileRead::Kind::Read && r.text == value) return true;
    }
    std::string name = keptName(base);
    // Written through the store's own temporary file, which the next start removes when a
    // crash or a power cut leaves it.
    std::string tmp = dir_ + "/" + kTempName;
    int fd = ops_.openForWrite(tmp);
    if (fd < 0) return false;
    bool ok = ops_.writeAll(fd, value.data(), value.size()) && ops_.flush(fd);
    ok = ops_.close(fd) && ok;
    ok = ok && ops_.rename(tmp, name) && ops_.flushDirectory(dir_);
    if (!ok) {
        ops_.remove(tmp);
        return false;
    }
    if (why_ == Why::None || why_ == Why::KeptAside) {
        why_ = Why::KeptAside;
        ++noticeVersion_; // told again, once
    }
    return true;
}

std::string FileStore::savingNotice() const {
    if (why_ == Why::SecondCopy) return kNotSavingSecondCopy;
    if (why_ == Why::Unreadable || !saving_) return kNotSavingUnreadable;
    if (failing_) return kWriteFailed;
    if (why_ == Why::KeptAside) return kKeptAside;
    return {};
}

bool FileStore::fail(const char* step) {
    writeError_ = std::string(step) + " " + dir_ + ": " + (errno ? std::strerror(errno) : "failed");
    onDisk_.reset(); // the file may hold the old text, the new one, or none
    ++failedFlushes_;
    if (!failing_) ++noticeVersion_;
    failing_ = true;
    return false;
}

FileStore::~FileStore() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool FileStore::flush() {
    ++flushes_;
    if (!writable()) {
        writeError_ = notice_.empty() ? "this copy does not save" : notice_;
        return false;
    }
    std::string text = encodeStore(data_);
    // Nothing changed since the last write that succeeded: the file already holds it.
    if (onDisk_ && *onDisk_ == text && !failing_) return true;
    std::string tmp = dir_ + "/" + kTempName;
    std::string dst = dir_ + "/" + kFileName;
    errno = 0;
    int fd = ops_.openForWrite(tmp);
    if (fd < 0) return fail("open");
    // A failed step leaves no temporary file, and the descriptor is not used again: the next
    // write starts anew.
    auto abandon = [&](const char* step, bool open) {
        int e = errno;
        if (open) ops_.close(fd);
        ops_.remove(tmp);
        errno = e;
        return fail(step);
    };
    if (!ops_.writeAll(fd, text.data(), text.size())) return abandon("write", true);
    if (!ops_.flush(fd)) return abandon("sync", true);
    if (!ops_.close(fd)) return abandon("close", false);
    if (!ops_.rename(tmp, dst)) return abandon("rename", false);
    if (!ops_.flushDirectory(dir_)) return fail("sync of the directory");
    onDisk_ = std::move(text);
    writeError_.clear();
    if (failing_) ++noticeVersion_;
    failing_ = false;
    return true;
}

} // namespace bm::native
