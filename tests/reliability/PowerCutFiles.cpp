/*
 * Simulates a disk that can lose power at a chosen operation, to test what a file-saving routine
 * leaves behind. now_ is what the running program sees and platter_ what is sure to survive; a
 * change goes to now_ at once and waits in pending_ until a flush carries it to platter_. File
 * contents and directory entries are flushed separately, by flush() and flushDirectory(). After a
 * cut, restart() lets a random part of the pending changes reach platter_ and makes that the new
 * now_.
 */
#include "tests/reliability/PowerCutFiles.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace bm::reliability {

namespace {
// "/a/b" gives "/a"; "/a" and a bare "a" both give an empty string, which ends the walk in
// haveDirectory().
std::string parentOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}
} // namespace

void PowerCutFiles::cutAfter(long operations) { left_ = operations; }

// Each operation that goes through here uses up one from left_, and a negative left_ means no cut
// is planned. After cutAfter(2), two operations succeed, the third turns the power off, and it
// stays off until restart().
bool PowerCutFiles::powered() {
    if (off_) return false;
    if (left_ == 0) {
        off_ = true;
        return false;
    }
    if (left_ > 0) --left_;
    return true;
}

void PowerCutFiles::apply(Disk& d, const Change& c) {
    switch (c.kind) {
    case Change::Kind::Write: {
        std::string& bytes = d.data[c.file];
        // A write can land beyond the end when an earlier one was lost: 100 bytes at offset 512 of
        // an empty file make it 612 long, the first 512 being zeros.
        if (bytes.size() < c.offset + c.bytes.size()) bytes.resize(c.offset + c.bytes.size(), '\0');
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        break;
    }
    case Change::Kind::Truncate: d.data[c.file].clear(); break;
    case Change::Kind::Link: d.names[c.name] = c.file; break;
    case Change::Kind::MakeDirectory: d.dirs.insert(c.name); break;
    case Change::Kind::Unlink: d.names.erase(c.name); break;
    case Change::Kind::Rename:
        // On platter_ the source name may be absent because its own change was lost; the rename
        // then does nothing.
        if (auto it = d.names.find(c.name); it != d.names.end()) {
            int f = it->second;
            d.names.erase(it);
            d.names[c.to] = f;
        }
        break;
    }
}

void PowerCutFiles::prune(Disk& d) {
    // Removing a directory can leave another without its parent, so the passes repeat until one
    // removes nothing. Names go last, checked against the directories that remain.
    for (bool again = true; again;) {
        again = false;
        for (auto it = d.dirs.begin(); it != d.dirs.end();) {
            std::string up = parentOf(*it);
            bool stays = up.empty() || d.dirs.count(up) > 0;
            again = again || !stays;
            it = stays ? std::next(it) : d.dirs.erase(it);
        }
    }
    for (auto it = d.names.begin(); it != d.names.end();)
        it = d.dirs.count(parentOf(it->first)) ? std::next(it) : d.names.erase(it);
}

void PowerCutFiles::haveDirectory(const std::string& path) {
    // Enters the directory and its parents on both disks, so they survive a cut and use up no
    // operation.
    for (std::string p = path; !p.empty(); p = parentOf(p)) {
        now_.dirs.insert(p);
        platter_.dirs.insert(p);
    }
}

void PowerCutFiles::change(Change c) {
    apply(now_, c);
    pending_.push_back(std::move(c));
}

void PowerCutFiles::restart(std::mt19937& rng) {
    ++counts_.cuts;
    // Each directory: its changes in order, up to a point.
    std::map<std::string, std::vector<const Change*>> dirChanges;
    // These pointers lead into pending_, which must stay untouched until the clear() below.
    std::vector<const Change*> writes;
    for (auto& c : pending_) {
        if (c.isData()) writes.push_back(&c);
        else
            dirChanges[parentOf(c.name)].push_back(&c);
    }
    for (auto& [dir, changes] : dirChanges) {
        // Both ends are possible: of three changes, none, one, two or all three survive. A later
        // change is not kept without the earlier ones of its directory, while different
        // directories are drawn independently.
        std::size_t kept = std::uniform_int_distribution<std::size_t>(0, changes.size())(rng);
        for (std::size_t i = 0; i < kept; ++i) apply(platter_, *changes[i]);
        counts_.directoryChangesLost += static_cast<long>(changes.size() - kept);
    }
    // The files' writes: any of them, in any order, each lost, whole or torn.
    std::shuffle(writes.begin(), writes.end(), rng);
    std::uniform_int_distribution<int> three(0, 2);
    for (const Change* c : writes) {
        int fate = three(rng);
        if (fate == 0) {
            ++counts_.writesLost;
            continue;
        }
        // A truncation has no bytes to tear, so it is either lost or done whole.
        if (fate == 1 || c->kind == Change::Kind::Truncate) {
            ++counts_.writesWhole;
            apply(platter_, *c);
            continue;
        }
        ++counts_.writesTorn;
        // Torn: each sector the write touches is left old, written, or filled with garbage.
        std::size_t at = c->offset, end = c->offset + c->bytes.size();
        while (at < end) {
            // Pieces end at sector boundaries. If kSector were 512, a write of 600 bytes at offset
            // 500 would split at 512 and 1024 into pieces of 12, 512 and 76 bytes, each with its
            // own fate.
            std::size_t next = std::min(end, (at / kSector + 1) * kSector);
            int sector = three(rng);
            // 0 leaves the old bytes, 1 writes the new ones, 2 writes random ones of the same
            // length.
            if (sector > 0) {
                Change piece = *c;
                piece.offset = at;
                piece.bytes = c->bytes.substr(at - c->offset, next - at);
                if (sector == 2)
                    for (char& ch : piece.bytes) ch = static_cast<char>(rng() & 0xff);
                apply(platter_, piece);
            }
            at = next;
        }
    }
    pending_.clear();
    // Descriptors from before the cut become unknown, and nextFd_ is not reset, so a stale one
    // cannot match a file opened later.
    open_.clear();
    // Must come before the sweep below, since it removes names and so decides which files are
    // still reachable.
    prune(platter_);
    // A file no name leads to is gone for good.
    for (auto it = platter_.data.begin(); it != platter_.data.end();) {
        bool named = false;
        for (auto& [name, file] : platter_.names) named = named || file == it->first;
        it = named ? std::next(it) : platter_.data.erase(it);
    }
    now_ = platter_;
    off_ = false;
    left_ = -1;
}

std::optional<std::string> PowerCutFiles::contents(const std::string& path) const {
    auto it = now_.names.find(path);
    if (it == now_.names.end()) return std::nullopt;
    auto d = now_.data.find(it->second);
    // A name without stored bytes reads as an empty file, not as a missing one.
    return d == now_.data.end() ? std::string() : d->second;
}

std::vector<std::string> PowerCutFiles::names() const {
    std::vector<std::string> out;
    for (auto& [name, file] : now_.names) out.push_back(name);
    return out;
}

native::FileRead PowerCutFiles::readRegular(const std::string& path, std::size_t limit) {
    native::FileRead r;
    if (off_) {
        r.kind = native::FileRead::Kind::Unreadable;
        r.error = "no power";
        return r;
    }
    auto text = contents(path);
    if (!text) return r; // Missing
    // A file of exactly `limit` bytes is still read.
    if (text->size() > limit) {
        r.kind = native::FileRead::Kind::TooLarge;
        return r;
    }
    r.kind = native::FileRead::Kind::Read;
    r.text = *text;
    return r;
}

bool PowerCutFiles::exists(const std::string& path) {
    return now_.names.count(path) > 0 || now_.dirs.count(path) > 0;
}

bool PowerCutFiles::isDirectory(const std::string& path) { return now_.dirs.count(path) > 0; }

bool PowerCutFiles::makeDirectory(const std::string& path) {
    // The power check comes first, so an attempt that then fails with EEXIST or ENOENT also counts
    // as an operation.
    if (!powered()) {
        errno = EIO;
        return false;
    }
    if (exists(path)) {
        errno = EEXIST;
        return false;
    }
    if (!now_.dirs.count(parentOf(path))) {
        errno = ENOENT;
        return false;
    }
    ::mkdir(path.c_str(), 0755); // for the lock file, which lives on the real disk
    change({Change::Kind::MakeDirectory, 0, 0, {}, path, {}});
    return true;
}

int PowerCutFiles::openForWrite(const std::string& path) {
    if (!powered()) return -1;
    if (!now_.dirs.count(parentOf(path))) {
        errno = ENOENT;
        return -1;
    }
    int file;
    if (auto it = now_.names.find(path); it != now_.names.end()) {
        file = it->second;
        // Opening an existing file empties it at once for the program, but platter_ keeps the old
        // bytes until a flush or a lucky restart.
        change({Change::Kind::Truncate, file, 0, {}, {}, {}});
    } else {
        file = nextFile_++;
        now_.data[file];
        platter_.data[file];
        // The new name is a directory change: flushing the file saves its bytes, yet without
        // flushDirectory() the name, and the file with it, can be lost.
        change({Change::Kind::Link, file, 0, {}, path, {}});
    }
    int fd = nextFd_++;
    open_[fd] = {file, 0};
    return fd;
}

bool PowerCutFiles::writeAll(int fd, const char* data, std::size_t size) {
    auto it = open_.find(fd);
    if (!powered() || it == open_.end()) return false;
    change(
        {Change::Kind::Write, it->second.file, it->second.position, std::string(data, size), {}, {}});
    it->second.position += size;
    return true;
}

bool PowerCutFiles::flush(int fd) {
    auto it = open_.find(fd);
    if (!powered() || it == open_.end()) return false;
    // A disk that claims success and writes nothing: the changes stay pending and can be lost,
    // though the call still counts as an operation.
    if (fileFlushLies) return true;
    int file = it->second.file;
    std::vector<Change> rest;
    for (auto& c : pending_) {
        // Matches by file, not descriptor, and applies the changes in the order they were made.
        if (c.isData() && c.file == file) apply(platter_, c);
        else
            rest.push_back(std::move(c));
    }
    pending_ = std::move(rest);
    return true;
}

bool PowerCutFiles::close(int fd) {
    // Forgets the descriptor even without power. Closing flushes nothing, so unflushed writes stay
    // at risk.
    bool known = open_.erase(fd) > 0;
    return powered() && known;
}

bool PowerCutFiles::rename(const std::string& from, const std::string& to) {
    // Works on file names; a directory as the source is refused. An existing target is replaced,
    // as apply() points its name at the other file.
    if (!powered() || !now_.names.count(from) || !now_.dirs.count(parentOf(to))) return false;
    change({Change::Kind::Rename, 0, 0, {}, from, to});
    return true;
}

bool PowerCutFiles::flushDirectory(const std::string& dir) {
    if (!powered()) return false;
    if (directoryFlushLies) return true;
    // The directory's changes in order; a change of another directory stays pending.
    std::vector<Change> rest;
    for (auto& c : pending_) {
        // A rename between two directories is not settled by flushing one of them; it stays
        // pending.
        bool here = !c.isData() && parentOf(c.name) == dir &&
                    (c.kind != Change::Kind::Rename || parentOf(c.to) == dir);
        if (here) apply(platter_, c);
        else
            rest.push_back(std::move(c));
    }
    pending_ = std::move(rest);
    return true;
}

void PowerCutFiles::remove(const std::string& path) {
    if (!powered() || !now_.names.count(path)) return;
    change({Change::Kind::Unlink, 0, 0, {}, path, {}});
}

} // namespace bm::reliability
