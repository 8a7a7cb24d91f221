#include "platform/native/FileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace bm;
using namespace bm::native;
namespace fs = std::filesystem;

namespace {
class TempDir {
public:
    TempDir() {
        path = fs::temp_directory_path() / ("bm-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string str() const { return path.string(); }
    fs::path path;
    static inline int counter = 0;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fails one kind of operation, to show that a failed write keeps the last good file.
class FailingOps : public FileOps {
public:
    std::string failOn;
    int openForWrite(const std::string& p) override { return failOn == "open" ? -1 : systemFileOps().openForWrite(p); }
    bool writeAll(int fd, const char* d, std::size_t n) override { return failOn != "write" && systemFileOps().writeAll(fd, d, n); }
    bool flush(int fd) override { return failOn != "flush" && systemFileOps().flush(fd); }
    bool close(int fd) override { return systemFileOps().close(fd) && failOn != "close"; }
    bool rename(const std::string& a, const std::string& b) override { return failOn != "rename" && systemFileOps().rename(a, b); }
    bool flushDirectory(const std::string& d) override { return failOn != "dirflush" && systemFileOps().flushDirectory(d); }
    void remove(const std::string& p) override { systemFileOps().remove(p); }
};
} // namespace

TEST(FileStore, WritesWholeFileAndReadsItBack) {
    TempDir dir;
    {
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
    first->reset();
    auto third = FileStore::open(dir.str());
    ASSERT_TRUE(third);
    EXPECT_TRUE((*third)->writable()) << "once the first copy is gone a new one takes over";
}

TEST(FileStore, StaleTemporaryFileIsIgnoredAndCleanedUp) {
    TempDir dir;
    fs::create_directories(dir.path);
    std::ofstream(dir.path / FileStore::kFileName) << R"({"k":"good"})";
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
    auto s = FileStore::open(dir.str());
    ASSERT_TRUE(s);
    EXPECT_TRUE((*s)->keys().empty());
    EXPECT_TRUE(fs::exists(dir.path / (std::string(FileStore::kFileName) + ".bad")));
}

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
    if (std::string(GetParam()) != "dirflush") {
        EXPECT_NE(onDisk.find("good"), std::string::npos) << onDisk;
    }
    EXPECT_EQ((*s)->get("k"), "newer") << "the game goes on with what it has in memory";
    ops.failOn.clear();
    EXPECT_TRUE((*s)->flush());
    EXPECT_NE(slurp(dir.path / FileStore::kFileName).find("newer"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Operations, FileStoreFailure,
                         ::testing::Values("open", "write", "flush", "close", "rename", "dirflush"));
