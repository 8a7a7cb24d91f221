#pragma once
// A file layer in memory under the native store that keeps two disks: what a reader sees
// now, and what would be on the platter if the power went. A file's writes reach the platter
// only at its flush, and the directory's changes (new names, renames, removals) only at the
// directory's flush (a new directory is a change of the one above it). When the power goes,
// each write not flushed is lost, lands whole, or is torn at sector bounds (each sector old,
// new or garbage), in any order; each directory keeps its changes not flushed up to some
// point, in the order they were made; what lay in a directory that is lost is lost with it.
#include "platform/native/FileOps.h"

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace bm::reliability {

class PowerCutFiles : public native::FileOps {
public:
    static constexpr std::size_t kSector = 512;

    // The power goes once this many more operations have run (each open, write, flush, close,
    // rename, directory flush and removal counts one); from then on every operation fails.
    // -1: it stays on.
    void cutAfter(long operations);
    bool powerIsOff() const { return off_; }
    // The power comes back: the disk is what the cut left (chosen with rng); nothing is open.
    void restart(std::mt19937& rng);
    // A directory (and those above it) that is there from the start, on the platter too.
    void haveDirectory(const std::string& path);

    // A disk that answers a flush without doing it: to show that the checks find a store
    // that relies on such a flush. Files, or the directory.
    bool fileFlushLies = false;
    bool directoryFlushLies = false;

    // What a reader sees now.
    std::optional<std::string> contents(const std::string& path) const;
    std::vector<std::string> names() const;

    // What the cuts did, over all restarts.
    struct Counts {
        long cuts = 0, writesLost = 0, writesWhole = 0, writesTorn = 0, directoryChangesLost = 0;
    };
    const Counts& counts() const { return counts_; }

    native::FileRead readRegular(const std::string& path, std::size_t limit) override;
    bool exists(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    // Also makes the real directory, where the store keeps its lock file.
    bool makeDirectory(const std::string& path) override;
    int openForWrite(const std::string& path) override;
    bool writeAll(int fd, const char* data, std::size_t size) override;
    bool flush(int fd) override;
    bool close(int fd) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool flushDirectory(const std::string& dir) override;
    void remove(const std::string& path) override;

private:
    struct Disk {
        std::map<std::string, int> names; // path -> file number
        std::map<int, std::string> data;  // file number -> bytes
        std::set<std::string> dirs;
    };
    struct Change {
        enum class Kind { Write, Truncate, Link, Unlink, Rename, MakeDirectory } kind;
        int file = 0;           // Write, Truncate, Link
        std::size_t offset = 0; // Write
        std::string bytes;      // Write
        std::string name, to;   // Link, Unlink, MakeDirectory (name); Rename (name -> to)
        bool isData() const { return kind == Kind::Write || kind == Kind::Truncate; }
    };
    static void apply(Disk& d, const Change& c);
    // Drops what lies in a directory that is not there.
    static void prune(Disk& d);
    // Counts an operation; false once the power is off.
    bool powered();
    void change(Change c);

    Disk now_, platter_;
    std::vector<Change> pending_; // made but not yet on the platter, oldest first
    struct Open {
        int file;
        std::size_t position;
    };
    std::map<int, Open> open_;
    int nextFile_ = 1, nextFd_ = 1000;
    long left_ = -1;
    bool off_ = false;
    Counts counts_;
};

} // namespace bm::reliability
