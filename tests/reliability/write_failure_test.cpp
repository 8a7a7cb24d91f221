// The game on the native file store while the disk fails: play goes on with the progress in
// memory, the last good record stays on disk, and the first write that works stores it all.
#include "game/progress/SaveData.h"
#include "platform/native/FileStore.h"
#include "tests/reliability/DriverProcess.h"
#include "tests/reliability/GameOnStore.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::reliability;

namespace {
// Every file operation fails while `broken` is set.
class SwitchableOps : public native::FileOps {
public:
    // Read anew on every call, so a test can break and mend the disk under a store that is already
    // open.
    bool broken = false;
    int openForWrite(const std::string& p) override {
        // -1 stands for no descriptor, as with POSIX open, and nothing is created or truncated on
        // disk.
        return broken ? -1 : native::systemFileOps().openForWrite(p);
    }
    bool writeAll(int fd, const char* d, std::size_t n) override {
        // The flag is tested first, so a broken disk takes no byte at all, not even part of the
        // data.
        return !broken && native::systemFileOps().writeAll(fd, d, n);
    }
    bool flush(int fd) override { return !broken && native::systemFileOps().flush(fd); }
    // The real close comes first and runs even while `broken` is set, so the descriptor is
    // released and only the result is turned into a failure. With the operands swapped, each
    // failed write would leak one.
    bool close(int fd) override { return native::systemFileOps().close(fd) && !broken; }
    bool rename(const std::string& a, const std::string& b) override {
        return !broken && native::systemFileOps().rename(a, b);
    }
    bool flushDirectory(const std::string& d) override {
        return !broken && native::systemFileOps().flushDirectory(d);
    }
    // Removal has no result to fail with, so it goes through even while `broken` is set.
    void remove(const std::string& p) override { native::systemFileOps().remove(p); }
};

// Reads the file itself and not the running game, so it shows what a restart would find. A missing
// file, text that does not decode and a store without a SaveData entry all give nullopt.
std::optional<game::SaveData> onDisk(const ScratchDir& dir) {
    auto text = readWholeFile(dir.file(native::FileStore::kFileName));
    if (!text) return std::nullopt;
    auto data = native::decodeStore(*text);
    if (!data || !data->count("SaveData")) return std::nullopt;
    return game::fromJson(data->at("SaveData"));
}
} // namespace

TEST(WriteFailure, PlayGoesOnInMemoryAndTheNextGoodWriteStoresEverything) {
    ScratchDir dir("writefail");
    // Declared before the store, which goes on calling it, so that it is destroyed after the
    // store.
    SwitchableOps ops;
    auto store = native::FileStore::open(dir.path(), ops);
    ASSERT_TRUE(store);
    GameOnStore g(**store);
    ASSERT_TRUE(g.ready());
    g.ok("scene SampleScene");
    g.ok("call savemanage SetGimmickFlag image_menu");
    auto good = onDisk(dir);
    // Without a record here, the later comparison with `good` could pass on two empty optionals.
    ASSERT_TRUE(good);
    ops.broken = true;
    g.ok("call savemanage SetGimmickFlag osizyun_panda");
    g.ok("call savemanage SetGetItemFlag kyuusu");
    // Asks the running game, so the answer comes from memory whatever the disk holds.
    json flags = g.ok("flags");
    EXPECT_TRUE(flags["gimmick"][3].get<bool>())
        << "the flag is set in memory although the disk failed";
    EXPECT_TRUE(flags["getItems"][static_cast<int>(game::ItemType::kyuusu)].get<bool>());
    EXPECT_EQ(onDisk(dir), good) << "the last good record stays";
    // One failure at least for each of the two commands above; a command may flush more than once.
    EXPECT_GE((*store)->failedFlushes(), 2);
    ops.broken = false;
    g.ok("call savemanage SetGimmickFlag stagesave2");
    auto now = onDisk(dir);
    ASSERT_TRUE(now);
    // Flag 0 was stored before the failure, 3 was set during it and 156 after it. Only 156 was set
    // on a working disk, so finding 3 shows that the write carries the whole state.
    EXPECT_TRUE(now->gimmick[0] && now->gimmick[3] && now->gimmick[156]);
    EXPECT_TRUE(now->getItems[static_cast<int>(game::ItemType::kyuusu)]);
}

// A second copy of the game on the same data directory says so and never writes; once the
// first is killed, a new copy takes over and writes.
TEST(TwoCopies, SecondCopyDoesNotWriteAndANewOneTakesOverAfterAKill) {
    ScratchDir dir("twocopies");
    DriverProcess first({"--data", dir.path()});
    first.send("scene Title\ncall savemanage SetGimmickFlag image_menu\n");
    // One answer comes back for each command. Reading both makes sure the flag has been handled
    // before the file is read below.
    ASSERT_EQ(first.line(std::chrono::seconds(30)), R"({"ok":true})");
    ASSERT_EQ(first.line(std::chrono::seconds(30)), R"({"ok":true})");
    auto before = readWholeFile(dir.file(native::FileStore::kFileName));
    ASSERT_TRUE(before);

    // The first copy is still running here and holds the data directory.
    DriverProcess second({"--data", dir.path()});
    second.send("scene Title\ncall savemanage GetGimmickFlag image_menu\ncall savemanage "
                "SetGimmickFlag stagesave1\n");
    EXPECT_EQ(second.line(std::chrono::seconds(30)), R"({"ok":true})");
    EXPECT_EQ(second.line(std::chrono::seconds(30)), R"({"ok":true,"result":true})")
        << "the second copy still reads";
    // Setting a flag still answers ok, because the change is made in memory; only the file
    // comparison below shows that it was not stored.
    EXPECT_EQ(second.line(std::chrono::seconds(30)), R"({"ok":true})");
    // Waits for the exit first, so that a write made while shutting down would show in the
    // comparison as well.
    EXPECT_EQ(second.finish(), 0);
    EXPECT_NE(second.errorText().find("Another copy of the game is running"), std::string::npos)
        << second.errorText();
    EXPECT_EQ(readWholeFile(dir.file(native::FileStore::kFileName)), before)
        << "the second copy wrote";

    // Ends the process without an orderly exit, so its hold on the directory has to lapse without
    // any clean-up of its own.
    first.kill();
    DriverProcess third({"--data", dir.path()});
    third.send("scene Title\ncall savemanage SetGimmickFlag stagesave1\n");
    EXPECT_EQ(third.line(std::chrono::seconds(30)), R"({"ok":true})");
    EXPECT_EQ(third.line(std::chrono::seconds(30)), R"({"ok":true})");
    EXPECT_EQ(third.finish(), 0);
    EXPECT_EQ(third.errorText().find("Another copy"), std::string::npos) << third.errorText();
    auto after = onDisk(dir);
    ASSERT_TRUE(after);
    // Flag 0 came from the killed copy: the third one loaded that record and added 155 to it,
    // instead of starting from an empty one.
    EXPECT_TRUE(after->gimmick[0]);
    EXPECT_TRUE(after->gimmick[155]) << "the new copy writes";
}
