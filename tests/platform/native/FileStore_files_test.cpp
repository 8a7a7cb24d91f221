// What the store does with files it should not read or write over: files it cannot read,
// files that are not regular, files too large, damaged files again and again, and writes that
// fail. Nothing the player saved is ever overwritten, and the player is told.
#include "platform/native/FileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace bm;
using namespace bm::native;
namespace fs = std::filesystem;

namespace {
struct Dir {
    fs::path path = fs::temp_directory_path() /
                    ("bm-store-files-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    Dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
    fs::path file(const std::string& name = FileStore::kFileName) const { return path / name; }
    static inline int n = 0;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads fail as given; writes go to the disk, and renames fail when asked.
struct Ops : FileOps {
    std::optional<FileRead::Kind> readAs;
    bool failRename = false;
    FileRead readRegular(const std::string& p, std::size_t limit) override {
        if (!readAs) return systemFileOps().readRegular(p, limit);
        FileRead r;
        r.kind = *readAs;
        r.error = "Permission denied";
        return r;
    }
    int openForWrite(const std::string& p) override { return systemFileOps().openForWrite(p); }
    bool writeAll(int fd, const char* d, std::size_t n) override {
        return systemFileOps().writeAll(fd, d, n);
    }
    bool flush(int fd) override { return systemFileOps().flush(fd); }
    bool close(int fd) override { return systemFileOps().close(fd); }
    bool rename(const std::string& a, const std::string& b) override {
        return !failRename && systemFileOps().rename(a, b);
    }
    bool flushDirectory(const std::string& d) override { return systemFileOps().flushDirectory(d); }
    void remove(const std::string& p) override { systemFileOps().remove(p); }
};

const std::string kRecord = R"({"SaveData":"{\"getItems\":[true]}"})";
} // namespace

// A file that exists but cannot be read, or is no regular file, is never written over.
TEST(FileStoreFiles, WhatCannotBeReadIsLeftUntouchedAndNothingIsSaved) {
    struct Case {
        const char* what;
        std::function<void(const Dir&, Ops&)> arrange;
    };
    const Case cases[] = {
        {"unreadable",
         [](const Dir& d, Ops& ops) {
             std::ofstream(d.file()) << kRecord;
             ops.readAs = FileRead::Kind::Unreadable;
         }},
        {"a pipe", [](const Dir& d, Ops&) { ASSERT_EQ(::mkfifo(d.file().c_str(), 0600), 0); }},
        {"a link out of the directory",
         [](const Dir& d, Ops&) { fs::create_symlink("/dev/zero", d.file()); }},
        {"a directory", [](const Dir& d, Ops&) { fs::create_directory(d.file()); }},
    };
    for (const Case& c : cases) {
        Dir dir;
        Ops ops;
        c.arrange(dir, ops);
        auto type = fs::symlink_status(dir.file()).type();
        std::string before = fs::is_regular_file(fs::symlink_status(dir.file())) ? slurp(dir.file())
                                                                                 : "";
        auto s = FileStore::open(dir.path.string(), ops);
        ASSERT_TRUE(s) << c.what;
        EXPECT_FALSE((*s)->writable()) << c.what;
        EXPECT_TRUE((*s)->keys().empty()) << c.what;
        EXPECT_NE((*s)->savingNotice().find("保存されません"), std::string::npos) << c.what;
        EXPECT_NE((*s)->notice().find("will not save"), std::string::npos)
            << c.what << ": " << (*s)->notice();
        (*s)->set("SaveData", "{}");
        EXPECT_FALSE((*s)->flush()) << c.what;
        EXPECT_FALSE((*s)->writeError().empty()) << c.what;
        EXPECT_EQ(fs::symlink_status(dir.file()).type(), type) << c.what;
        if (!before.empty()) {
            EXPECT_EQ(slurp(dir.file()), before) << c.what;
        }
        EXPECT_FALSE(fs::exists(dir.file(std::string(FileStore::kFileName) + ".bad"))) << c.what;
    }
}

TEST(FileStoreFiles, ATooLargeFileIsKeptAsideUnread) {
    Dir dir;
    {
        std::ofstream out(dir.file(), std::ios::binary);
        std::string big(FileStore::kMaxBytes + 1, ' ');
        out << big;
    }
    auto s = FileStore::open(dir.path.string());
    ASSERT_TRUE(s);
    EXPECT_TRUE((*s)->writable());
    EXPECT_EQ(fs::file_size(dir.file(std::string(FileStore::kFileName) + ".bad")),
              FileStore::kMaxBytes + 1);
    EXPECT_TRUE((*s)->savingNoticeOnce());
}

// Each damaged file is kept under a name of its own; no kept copy is written over.
TEST(FileStoreFiles, DamagedFilesAreKeptEachUnderANewName) {
    Dir dir;
    for (int i = 1; i <= 3; ++i) {
        std::ofstream(dir.file()) << "damaged " << i;
        auto s = FileStore::open(dir.path.string());
        ASSERT_TRUE(s);
        EXPECT_TRUE((*s)->writable());
        EXPECT_EQ((*s)->savingNotice(),
                  "保存データが壊れていたため、\n別のファイルに残して新しく始めました。");
    }
    std::string base = std::string(FileStore::kFileName) + ".bad";
    EXPECT_EQ(slurp(dir.file(base)), "damaged 1");
    EXPECT_EQ(slurp(dir.file(base + ".2")), "damaged 2");
    EXPECT_EQ(slurp(dir.file(base + ".3")), "damaged 3");
}

TEST(FileStoreFiles, ADamagedFileThatCannotBeKeptAsideIsNotWrittenOver) {
    Dir dir;
    std::ofstream(dir.file()) << "damaged";
    Ops ops;
    ops.failRename = true;
    auto s = FileStore::open(dir.path.string(), ops);
    ASSERT_TRUE(s);
    EXPECT_FALSE((*s)->writable());
    EXPECT_NE((*s)->notice().find("could not be kept aside"), std::string::npos) << (*s)->notice();
    (*s)->set("k", "v");
    EXPECT_FALSE((*s)->flush());
    EXPECT_EQ(slurp(dir.file()), "damaged");
}

// A failed write shows the player a notice until a write succeeds.
TEST(FileStoreFiles, AFailedWriteIsToldUntilAWriteSucceeds) {
    Dir dir;
    Ops ops;
    auto s = FileStore::open(dir.path.string(), ops);
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)->savingNotice(), "");
    auto v0 = (*s)->savingNoticeVersion();
    ops.failRename = true;
    (*s)->set("k", "v");
    EXPECT_FALSE((*s)->flush());
    EXPECT_TRUE((*s)->lastFlushFailed());
    EXPECT_NE((*s)->savingNotice().find("保存できませんでした"), std::string::npos);
    EXPECT_FALSE((*s)->savingNoticeOnce());
    EXPECT_EQ((*s)->writeError().rfind("rename ", 0), 0u) << (*s)->writeError();
    auto v1 = (*s)->savingNoticeVersion();
    EXPECT_NE(v1, v0);
    ops.failRename = false;
    EXPECT_TRUE((*s)->flush());
    EXPECT_EQ((*s)->savingNotice(), "");
    EXPECT_EQ((*s)->writeError(), "");
    EXPECT_NE((*s)->savingNoticeVersion(), v1);
    EXPECT_EQ(slurp(dir.file()), R"({"k":"v"})");
}

// A directory that cannot be made or written in: the game plays on without saving.
TEST(FileStoreFiles, NoDirectoryToWriteInMeansNoSavingRatherThanNoGame) {
    Dir dir;
    std::ofstream(dir.file("plain")) << "x";
    auto s = FileStore::open((dir.path / "plain" / "data").string());
    ASSERT_TRUE(s);
    EXPECT_FALSE((*s)->writable());
    EXPECT_NE((*s)->savingNotice().find("保存されません"), std::string::npos);
}

// A value the game could not read is kept beside the store before it is written anew; the
// same text is kept once, a different one under a new name.
TEST(FileStoreFiles, AValueThatCouldNotBeReadIsKeptAsideOnce) {
    Dir dir;
    auto s = FileStore::open(dir.path.string());
    ASSERT_TRUE(s);
    auto v0 = (*s)->savingNoticeVersion();
    EXPECT_TRUE((*s)->keepAside("SaveData", "{\"getItems\":[trve]}"));
    EXPECT_TRUE((*s)->keepAside("SaveData", "{\"getItems\":[trve]}"));
    EXPECT_TRUE((*s)->keepAside("SaveData", "second"));
    std::string base = std::string(FileStore::kFileName) + ".SaveData.bad";
    EXPECT_EQ(slurp(dir.file(base)), "{\"getItems\":[trve]}");
    EXPECT_EQ(slurp(dir.file(base + ".2")), "second");
    EXPECT_FALSE(fs::exists(dir.file(base + ".3")));
    EXPECT_TRUE((*s)->keys().empty()) << "the store's own keys are as before";
    EXPECT_TRUE((*s)->savingNoticeOnce());
    EXPECT_NE((*s)->savingNoticeVersion(), v0);
}
