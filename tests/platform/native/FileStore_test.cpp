/*
 * Tests what FileStore leaves on disk: what a flush writes, what a reopen reads, and what remains
 * when a step fails. Most tests open a store on a fresh directory, set values and flush, then
 * compare the result of flush(), the file's contents and the value in memory. The FileOps
 * subclasses stand between the store and the real operations, to fail chosen steps or record
 * calls. The store keeps using the object it was opened with, so a test can change it midway, and
 * it is declared before the store to outlive it.
 */
#include "platform/native/FileStore.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace bm;
using namespace bm::native;
namespace fs = std::filesystem;

namespace {
// Gives each test a path of its own from the process id and a counter, and removes the tree at the
// end. The constructor clears leftovers but does not create the directory: FileStore::open does
// that, and a test that plants files first must create it itself.
class TempDir {
public:
    TempDir() {
        path = fs::temp_directory_path() /
               ("bm-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string str() const { return path.string(); }
    fs::path path;
    static inline int counter = 0;
};

// Binary mode keeps the bytes exact. A missing file gives an empty string, so a search for
// expected text then fails.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fails one kind of operation, to show that a failed write keeps the last good file.
class FailingOps : public FileOps {
public:
    // The kind to fail: "open", "write", "flush", "close", "rename" or "dirflush". Empty fails
    // nothing. Except for close, a failing kind returns before the real operation, so the disk is
    // not touched.
    std::string failOn;
    int openForWrite(const std::string& p) override {
        return failOn == "open" ? -1 : systemFileOps().openForWrite(p);
    }
    bool writeAll(int fd, const char* d, std::size_t n) override {
        return failOn != "write" && systemFileOps().writeAll(fd, d, n);
    }
    bool flush(int fd) override { return failOn != "flush" && systemFileOps().flush(fd); }
    // The real close comes first, so that a simulated failure does not leak the descriptor.
    bool close(int fd) override { return systemFileOps().close(fd) && failOn != "close"; }
    bool rename(const std::string& a, const std::string& b) override {
        return failOn != "rename" && systemFileOps().rename(a, b);
    }
    bool flushDirectory(const std::string& d) override {
        return failOn != "dirflush" && systemFileOps().flushDirectory(d);
    }
    void remove(const std::string& p) override { systemFileOps().remove(p); }
};
} // namespace

TEST(FileStore, WritesWholeFileAndReadsItBack) {
    TempDir dir;
    {
        // The block ends this store before the reopen below; while it lived, the next open would
        // be a second copy that cannot write.
        auto s = FileStore::open(dir.str());
        ASSERT_TRUE(s);
        (*s)->set("SaveData", "{\"a\":[true]}");
        (*s)->set("other", "x\ny \"quoted\" 日本語");
        ASSERT_TRUE((*s)->flush());
        EXPECT_FALSE(fs::exists(dir.path / FileStore::kTempName));
    }
    auto again = FileStore::open(dir.str());
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)->get("SaveData"), "{\"a\":[true]}");
    EXPECT_EQ((*again)->get("other"), "x\ny \"quoted\" 日本語");
}

TEST(FileStore, UnflushedChangesDoNotReachTheFile) {
    TempDir dir;
    auto s = FileStore::open(dir.str());
    ASSERT_TRUE(s);
    (*s)->set("k", "1");
    ASSERT_TRUE((*s)->flush());
    (*s)->set("k", "2");
    // The search includes the quotes, so it matches the stored string "1" and not a stray digit.
    EXPECT_NE(slurp(dir.path / FileStore::kFileName).find("\"1\""), std::string::npos);
}

TEST(FileStore, SecondCopyOnTheSameDirectorySaysSoAndNeverWrites) {
    TempDir dir;
    auto first = FileStore::open(dir.str());
    ASSERT_TRUE(first);
    (*first)->set("k", "first");
    ASSERT_TRUE((*first)->flush());
    auto second = FileStore::open(dir.str());
    ASSERT_TRUE(second);
    EXPECT_FALSE((*second)->writable());
    EXPECT_NE((*second)->notice().find("Another copy"), std::string::npos);
    EXPECT_EQ((*second)->get("k"), "first") << "it still reads";
    (*second)->set("k", "second");
    EXPECT_FALSE((*second)->flush());
    EXPECT_NE(slurp(dir.path / FileStore::kFileName).find("first"), std::string::npos);
    // This destroys the store itself, not just the test's handle on it. The second copy is still
    // open at this point, so the third open also shows that a copy which cannot write does not
    // keep the directory claimed.
    first->reset();
    auto third = FileStore::open(dir.str());
    ASSERT_TRUE(third);
    EXPECT_TRUE((*third)->writable()) << "once the first copy is gone a new one takes over";
}

TEST(FileStore, StaleTemporaryFileIsIgnoredAndCleanedUp) {
    TempDir dir;
    fs::create_directories(dir.path);
    std::ofstream(dir.path / FileStore::kFileName) << R"({"k":"good"})";
    // The JSON is cut off on purpose, so a store that read this file instead of the real one could
    // not return "good".
    std::ofstream(dir.path / FileStore::kTempName) << R"({"k":"torn)";
    auto s = FileStore::open(dir.str());
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)->get("k"), "good");
    EXPECT_FALSE(fs::exists(dir.path / FileStore::kTempName));
}

TEST(FileStore, UnreadableFileIsKeptAsideNotOverwritten) {
    TempDir dir;
    fs::create_directories(dir.path);
    std::ofstream(dir.path / FileStore::kFileName) << "\x01garbage";
    // Opening alone must move the damaged file aside; nothing is set or flushed here.
    auto s = FileStore::open(dir.str());
    ASSERT_TRUE(s);
    EXPECT_TRUE((*s)->keys().empty());
    EXPECT_TRUE(fs::exists(dir.path / (std::string(FileStore::kFileName) + ".bad")));
}

// The parameter is the operation name handed to FailingOps::failOn.
class FileStoreFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(FileStoreFailure, FailedWriteKeepsTheLastGoodFileAndTheNextWriteRetries) {
    TempDir dir;
    FailingOps ops;
    auto s = FileStore::open(dir.str(), ops);
    ASSERT_TRUE(s);
    (*s)->set("k", "good");
    ASSERT_TRUE((*s)->flush());
    ops.failOn = GetParam();
    (*s)->set("k", "newer");
    EXPECT_FALSE((*s)->flush());
    std::string onDisk = slurp(dir.path / FileStore::kFileName);
    // The directory flush follows the rename, so when it fails the new file may already be in
    // place. For the other kinds the old value must still be there.
    if (std::string(GetParam()) != "dirflush") {
        EXPECT_NE(onDisk.find("good"), std::string::npos) << onDisk;
    }
    EXPECT_EQ((*s)->get("k"), "newer") << "the game goes on with what it has in memory";
    ops.failOn.clear();
    // No new set() is needed: a failed flush leaves the record marked as unsaved, so this call
    // writes it again.
    EXPECT_TRUE((*s)->flush());
    EXPECT_NE(slurp(dir.path / FileStore::kFileName).find("newer"), std::string::npos);
}

// Each name must match a string compared in FailingOps. A misspelt one would fail nothing, and the
// test would then stop at its check that flush() returns false.
INSTANTIATE_TEST_SUITE_P(Operations, FileStoreFailure,
                         ::testing::Values("open", "write", "flush", "close", "rename", "dirflush"));

namespace {
// Counts every file operation and fails the Nth one, once or from then on; records which
// descriptor each operation used, so that a flush retried on a failed descriptor shows.
class NthFailingOps : public FileOps {
public:
    // Position, counted from 1, of the operation to fail.
    int failAt = 0; // 0: never
    bool fromThenOn = false;
    int count = 0;
    std::vector<std::string> failedOn; // the kinds that failed
    std::vector<std::string> misuse;   // operations on a descriptor whose flush had failed

    // Each counted operation calls this once, whether or not it fails. With failAt 3, calls 1 and
    // 2 pass and call 3 fails; call 4 passes again unless fromThenOn is set, when it and all later
    // ones fail.
    bool fails(const char* kind) {
        ++count;
        bool f = failAt > 0 && (fromThenOn ? count >= failAt : count == failAt);
        if (f) failedOn.push_back(kind);
        return f;
    }
    int openForWrite(const std::string& p) override {
        if (fails("open")) return -1;
        int fd = systemFileOps().openForWrite(p);
        // The system reuses descriptor numbers, so a mark left from an earlier file must not count
        // against the new one.
        poisoned_.erase(fd);
        return fd;
    }
    bool writeAll(int fd, const char* d, std::size_t n) override {
        check(fd, "write");
        return !fails("write") && systemFileOps().writeAll(fd, d, n);
    }
    bool flush(int fd) override {
        check(fd, "flush");
        bool ok = !fails("flush") && systemFileOps().flush(fd);
        // After a failed flush the descriptor may only be closed. A further write or flush on it
        // goes into misuse, since a second flush could report success for data that was already
        // lost.
        if (!ok) poisoned_.insert(fd);
        return ok;
    }
    bool close(int fd) override {
        poisoned_.erase(fd);
        bool ok = systemFileOps().close(fd);
        // fails() stands on the left so that the close is counted even when the real one went
        // wrong.
        return !fails("close") && ok;
    }
    bool rename(const std::string& a, const std::string& b) override {
        return !fails("rename") && systemFileOps().rename(a, b);
    }
    bool flushDirectory(const std::string& d) override {
        return !fails("dirflush") && systemFileOps().flushDirectory(d);
    }
    void remove(const std::string& p) override { systemFileOps().remove(p); }

private:
    void check(int fd, const char* kind) {
        if (poisoned_.count(fd)) misuse.push_back(std::string(kind) + " after a failed flush");
    }
    std::set<int> poisoned_;
};

// The placeholder equals none of the values the tests store, so an undecodable file or a missing
// key shows up as a mismatch.
std::string storedValue(const TempDir& dir) {
    auto data = decodeStore(slurp(dir.path / FileStore::kFileName));
    return data && data->count("k") ? data->at("k") : "<unreadable>";
}
} // namespace

// For every position of the failing operation, once and from then on: the file keeps the
// last good value, memory keeps the newest, no temporary file stays, a failed flush is never
// retried on its descriptor, and a later write (on a fresh file) stores the newest value.
TEST(FileStore, FailureAtEveryOperationKeepsTheLastGoodValue) {
    for (bool fromThenOn : {false, true}) {
        // If a good flush uses each of the six counted kinds once, positions 1 to 6 fall in the
        // first write, 7 to 12 in the second, and 13 and 14 in the third.
        for (int n = 1; n <= 14; ++n) {
            SCOPED_TRACE((fromThenOn ? "from then on at " : "once at ") + std::to_string(n));
            TempDir dir;
            NthFailingOps ops;
            auto s = FileStore::open(dir.str(), ops);
            ASSERT_TRUE(s);
            (*s)->set("k", "v0");
            ASSERT_TRUE((*s)->flush());
            // Counting restarts after the good write of v0, so n is measured from the first write
            // of the loop.
            ops.count = 0;
            ops.failAt = n;
            ops.fromThenOn = fromThenOn;
            std::string lastGood = "v0";
            for (int w = 1; w <= 3; ++w) {
                std::string v = "v" + std::to_string(w);
                (*s)->set("k", v);
                // The size before the flush is also the index of the first failure it adds, which
                // is the one that decides what may be on disk.
                std::size_t failuresBefore = ops.failedOn.size();
                bool ok = (*s)->flush();
                std::string disk = storedValue(dir);
                if (ok) {
                    EXPECT_EQ(disk, v);
                    lastGood = v;
                } else {
                    ASSERT_GT(ops.failedOn.size(), failuresBefore)
                        << "a failure reported without a failed operation";
                    // Only a failed directory flush comes after the new file is in place.
                    if (ops.failedOn[failuresBefore] == "dirflush") {
                        EXPECT_TRUE(disk == v || disk == lastGood) << disk;
                        // Whichever value is there now is what later failures have to preserve.
                        lastGood = disk;
                    } else {
                        EXPECT_EQ(disk, lastGood);
                    }
                }
                EXPECT_FALSE(fs::exists(dir.path / FileStore::kTempName));
                EXPECT_EQ((*s)->get("k"), v) << "the game goes on with what it has in memory";
            }
            EXPECT_TRUE(ops.misuse.empty()) << ops.misuse.front();
            // Zero turns failures off in both modes, so the last write must go through.
            ops.failAt = 0;
            (*s)->set("k", "final");
            EXPECT_TRUE((*s)->flush());
            EXPECT_EQ(storedValue(dir), "final");
        }
    }
}


TEST(FileStore, RealFullDiskKeepsTheLastGoodValueAndRecovers) {
    test::SmallDisk disk;
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and mount rights); full-disk "
                        "test skipped";
    std::string dir = (disk.path / "data").string();
    auto s = FileStore::open(dir);
    ASSERT_TRUE(s);
    (*s)->set("k", "good");
    ASSERT_TRUE((*s)->flush());
    // Fill the disk up to the last byte.
    disk.fill();
    (*s)->set("k", std::string(8000, 'n'));
    EXPECT_FALSE((*s)->flush()) << "a full disk is a failed write, not a success";
    // The larger record fails while the old file still takes up its own space; that file must stay
    // whole and decodable.
    auto data = decodeStore(slurp(fs::path(dir) / FileStore::kFileName));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->at("k"), "good");
    EXPECT_FALSE(fs::exists(fs::path(dir) / FileStore::kTempName));
    EXPECT_EQ((*s)->get("k"), std::string(8000, 'n'));
    disk.unfill();
    EXPECT_TRUE((*s)->flush()) << "once there is room the next write goes through";
    data = decodeStore(slurp(fs::path(dir) / FileStore::kFileName));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->at("k"), std::string(8000, 'n'));
}

// A flush with nothing new since the last good write (the exit's, say) leaves the file alone;
// after a failed write the same record is written again.
TEST(FileStore, AnUnchangedRecordIsNotWrittenAgain) {
    struct CountingOps : FailingOps {
        int writes = 0;
        // Opens stand for write attempts; an attempt that later fails at the rename is counted
        // too.
        int openForWrite(const std::string& p) override {
            ++writes;
            return FailingOps::openForWrite(p);
        }
    } ops;
    TempDir dir;
    {
        auto s = FileStore::open(dir.str(), ops);
        ASSERT_TRUE(s);
        (*s)->set("k", "1");
        ASSERT_TRUE((*s)->flush());
        ASSERT_TRUE((*s)->flush());
        EXPECT_EQ(ops.writes, 1);
        (*s)->set("k", "2");
        ASSERT_TRUE((*s)->flush());
        EXPECT_EQ(ops.writes, 2);
        ops.failOn = "rename";
        (*s)->set("k", "3");
        EXPECT_FALSE((*s)->flush());
        ops.failOn = "";
        ASSERT_TRUE((*s)->flush());
        // The four are "1", "2", the failed "3" and its retry; the second flush of "1" added none.
        EXPECT_EQ(ops.writes, 4) << "the failed record is written again";
    }
    ops.writes = 0;
    auto again = FileStore::open(dir.str(), ops);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)->get("k"), "3");
    ASSERT_TRUE((*again)->flush());
    EXPECT_EQ(ops.writes, 0) << "a store read from its file and left unchanged";
}

namespace {
// The real operations, with the directories made and flushed written down in order.
class DirectoryLog : public FileOps {
public:
    std::vector<std::string> log;
    bool makeDirectory(const std::string& p) override {
        // The base class does the real work here. The call is logged whether or not it succeeds.
        bool ok = FileOps::makeDirectory(p);
        log.push_back("make " + p);
        return ok;
    }
    bool flushDirectory(const std::string& d) override {
        log.push_back("flush " + d);
        return systemFileOps().flushDirectory(d);
    }
    int openForWrite(const std::string& p) override { return systemFileOps().openForWrite(p); }
    bool writeAll(int fd, const char* d, std::size_t n) override {
        return systemFileOps().writeAll(fd, d, n);
    }
    bool flush(int fd) override { return systemFileOps().flush(fd); }
    bool close(int fd) override { return systemFileOps().close(fd); }
    bool rename(const std::string& a, const std::string& b) override {
        return systemFileOps().rename(a, b);
    }
    void remove(const std::string& p) override { systemFileOps().remove(p); }
};
} // namespace

// A data directory made at the first start is flushed into the directory above it, each
// level that was missing, so that a power cut cannot take it away with the first save.
TEST(FileStore, NewDirectoriesAreFlushedIntoTheOnesAbove) {
    TempDir dir;
    fs::create_directories(dir.path);
    // Two levels are missing, so the order across levels can be checked.
    std::string a = dir.str() + "/a", b = a + "/b";
    DirectoryLog ops;
    {
        auto s = FileStore::open(b, ops);
        ASSERT_TRUE(s);
        EXPECT_TRUE((*s)->writable());
    }
    EXPECT_TRUE(fs::is_directory(b));
    // Each new level is flushed into its parent before the next is made: a into the temporary
    // directory, then b into a. Nothing is set, so no save adds entries.
    std::vector<std::string> expected = {"make " + a, "flush " + dir.str(), "make " + b,
                                         "flush " + a};
    EXPECT_EQ(ops.log, expected);
    // A directory that is there already is neither made nor flushed again.
    ops.log.clear();
    auto again = FileStore::open(b, ops);
    ASSERT_TRUE(again);
    EXPECT_TRUE(ops.log.empty()) << ops.log.front();
}
