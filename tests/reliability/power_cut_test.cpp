// The power goes at every point of the store's work, not only the process: the native store
// on a file layer that records every write and flush (PowerCutFiles), cut after a seeded
// number of operations, its unflushed writes dropped, torn or reordered. After each cut the
// record read back must be one the store acknowledged (a flush that returned true) or the one
// being written when the power went, read without being kept aside as damaged; a copy kept
// aside must be whole.
#include "game/progress/SaveData.h"
#include "platform/native/FileStore.h"
#include "tests/reliability/GameOnStore.h"
#include "tests/reliability/PowerCutFiles.h"
#include "tests/reliability/ProgressChecks.h"
#include "tests/reliability/long_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

using namespace bm;
using namespace bm::game;
using namespace bm::native;
using namespace bm::reliability;
namespace fs = std::filesystem;

namespace {

using Record = std::map<std::string, std::string>;

struct Outcome {
    long cuts = 0, readAcknowledged = 0, readInFlight = 0, cutsInFlight = 0, keptAside = 0;
    long writesLost = 0, writesTorn = 0, directoryChangesLost = 0;
    std::vector<std::string> faults; // the first few, with their seeds
};

std::string randomRecord(std::mt19937& rng) {
    SaveData d;
    std::bernoulli_distribution p(0.3);
    for (auto& b : d.getItems) b = p(rng);
    for (auto& b : d.useItem) b = p(rng);
    for (auto& b : d.gimmick) b = p(rng);
    return toJson(d);
}

std::string describe(const std::optional<Record>& r) {
    if (!r) return "<none>";
    std::string out;
    for (auto& [k, v] : *r) out += k + "(" + std::to_string(v.size()) + " bytes) ";
    return out;
}

// One seed: three rounds of writes on the store, each ended by a cut at a random operation
// (or none, when the cut falls after the round's work), the disk as the cut leaves it, and
// the store opened again on it.
void oneSeed(unsigned seed, PowerCutFiles& files, const std::string& dir, Outcome& out) {
    std::mt19937 rng(seed);
    auto fault = [&](const std::string& what) {
        if (out.faults.size() < 5)
            out.faults.push_back("seed " + std::to_string(seed) + ": " + what);
    };
    Record acknowledged; // what the last acknowledged flush stored (nothing at first)
    std::set<std::string> keptTexts, keptAcknowledged;
    const std::string keptBase = dir + "/" + FileStore::kFileName + ".SaveData.bad";
    for (int round = 0; round < 3; ++round) {
        const int writes = std::uniform_int_distribution<int>(1, 4)(rng);
        // Each flush is six operations, a copy kept aside about as many, the start one.
        files.cutAfter(std::uniform_int_distribution<long>(0, 1 + 7L * writes)(rng));
        std::optional<Record> inFlight;
        {
            auto opened = FileStore::open(dir, files);
            if (!opened) {
                fault("the store did not open: " + opened.error().message);
                return;
            }
            FileStore& s = **opened;
            for (int w = 0; w < writes && !files.powerIsOff(); ++w) {
                s.set("SaveData", randomRecord(rng));
                // A second value of any length, so that the file's size varies.
                std::size_t noteSize = std::uniform_int_distribution<std::size_t>(0, 3000)(rng);
                if (noteSize % 2) s.set("note", std::string(noteSize, static_cast<char>('a' + w)));
                else
                    s.remove("note");
                if (round < 2 && w == 0 && std::bernoulli_distribution(0.3)(rng)) {
                    std::string damaged = "{\"getItems\":[trve" + std::to_string(rng()) + "]}";
                    keptTexts.insert(damaged);
                    if (s.keepAside("SaveData", damaged)) keptAcknowledged.insert(damaged);
                }
                Record now = s.data();
                if (s.flush()) acknowledged = now;
                else
                    inFlight = now;
            }
        }
        if (files.powerIsOff()) ++out.cutsInFlight;
        files.restart(rng);
        ++out.cuts;

        auto again = FileStore::open(dir, files);
        if (!again) {
            fault("the store did not open after the cut: " + again.error().message);
            return;
        }
        const Record read = (*again)->data();
        if (!(*again)->notice().empty()) fault("after the cut: " + (*again)->notice());
        if (read == acknowledged) {
            ++out.readAcknowledged;
        } else if (inFlight && read == *inFlight) {
            ++out.readInFlight;
        } else {
            fault("round " + std::to_string(round) + ": read " + describe(read) +
                  "; acknowledged " + describe(acknowledged) + "; in flight " + describe(inFlight));
        }
        if (files.exists(dir + "/" + FileStore::kTempName))
            fault("the temporary file stays after a start");
        // Copies kept aside: each one whole, and each acknowledged one there.
        std::set<std::string> found;
        for (auto& name : files.names()) {
            if (name.rfind(keptBase, 0) != 0) continue;
            if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
                fault("a temporary file of a kept copy stays after a start: " + name);
                continue;
            }
            std::string text = *files.contents(name);
            if (!keptTexts.count(text))
                fault("a kept copy " + name + " holds a text never kept: " + text.substr(0, 60));
            found.insert(text);
        }
        for (auto& t : keptAcknowledged)
            if (!found.count(t)) fault("an acknowledged kept copy is gone: " + t);
        out.keptAside += static_cast<long>(found.size());
        acknowledged = read; // the next round goes on from what is there
    }
}

Outcome run(unsigned firstSeed, int seeds, bool fileFlushLies = false,
            bool directoryFlushLies = false) {
    Outcome out;
    fs::path dir = fs::temp_directory_path() / ("bm-powercut-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (int i = 0; i < seeds; ++i) {
        PowerCutFiles files;
        files.haveDirectory(dir.parent_path().string());
        files.fileFlushLies = fileFlushLies;
        files.directoryFlushLies = directoryFlushLies;
        oneSeed(firstSeed + static_cast<unsigned>(i), files, dir.string(), out);
        out.writesLost += files.counts().writesLost;
        out.writesTorn += files.counts().writesTorn;
        out.directoryChangesLost += files.counts().directoryChangesLost;
    }
    fs::remove_all(dir); // the lock file lives on the real disk
    return out;
}

} // namespace

TEST(PowerCut, TheRecordReadAfterACutIsOneThatWasAcknowledgedOrTheOneInFlight) {
    const unsigned seed = seedFromEnv(1u);
    const int seeds = longRuns() ? 50000 : 1000;
    Outcome out = run(seed, seeds);
    std::string faults;
    for (auto& f : out.faults) faults += "\n  " + f;
    EXPECT_TRUE(out.faults.empty()) << faults;
    std::printf("power cut: %d seeds from %u, %ld cuts (%ld during a write), read back %ld "
                "acknowledged and %ld in-flight "
                "records, %ld kept copies checked; %ld unflushed writes lost, %ld torn, %ld "
                "directory changes lost\n",
                seeds, seed, out.cuts, out.cutsInFlight, out.readAcknowledged, out.readInFlight,
                out.keptAside, out.writesLost, out.writesTorn, out.directoryChangesLost);
    // The cuts land both before and after the record in flight reaches the disk, and they
    // do tear and drop what was not flushed.
    EXPECT_GT(out.readInFlight, 0);
    EXPECT_GT(out.writesTorn, 0);
    EXPECT_GT(out.directoryChangesLost, 0);
    EXPECT_GT(out.cutsInFlight, out.readInFlight);
}

// The checks find a store that trusts a flush the disk never did: a file whose writes are
// still in the cache when the rename lands, or a rename still in the cache when the flush of
// the directory was answered.
class PowerCutOnALyingDisk : public ::testing::TestWithParam<std::pair<bool, bool>> {};

TEST_P(PowerCutOnALyingDisk, IsFound) {
    Outcome out = run(seedFromEnv(1u), 300, GetParam().first, GetParam().second);
    ASSERT_FALSE(out.faults.empty())
        << "300 seeds of cuts on a disk whose flushes lie found nothing";
    std::printf("found on a lying disk (%zu shown): %s\n", out.faults.size(),
                out.faults.front().c_str());
}

INSTANTIATE_TEST_SUITE_P(Flushes, PowerCutOnALyingDisk,
                         ::testing::Values(std::make_pair(true, false), std::make_pair(false, true)),
                         [](const auto& info) {
                             return std::string(info.param.first ? "OfFiles" : "OfTheDirectory");
                         });

namespace {

// The game's store, passed on to a file store the test replaces after each cut, so that one
// game (its content loaded once) plays on store after store. Each flush's answer is kept.
class ThroughStore : public KeyValueStore {
public:
    std::unique_ptr<FileStore> to;
    std::vector<std::pair<bool, std::string>> flushes; // answer, the record then

    bool has(const std::string& k) const override { return to->has(k); }
    std::optional<std::string> get(const std::string& k) const override { return to->get(k); }
    void set(const std::string& k, const std::string& v) override { to->set(k, v); }
    void remove(const std::string& k) override { to->remove(k); }
    bool flush() override {
        bool ok = to->flush();
        flushes.emplace_back(ok, to->get("SaveData").value_or(""));
        return ok;
    }
    std::vector<std::string> keys() const override { return to->keys(); }
    bool writable() const override { return to->writable(); }
    std::string savingNotice() const override { return to->savingNotice(); }
    bool savingNoticeOnce() const override { return to->savingNoticeOnce(); }
    std::uint64_t savingNoticeVersion() const override { return to->savingNoticeVersion(); }
    std::string writeError() const override { return to->writeError(); }
    bool keepAside(const std::string& k, const std::string& v) override {
        return to->keepAside(k, v);
    }
};

} // namespace

// The same through the game: its setters write the record (set and flush) while the power
// goes at a seeded operation; the title loaded again on the disk the cut left shows the
// flags of an acknowledged record or of the one in flight.
TEST(PowerCut, TheGameReadsAnAcknowledgedRecordAfterACut) {
    const unsigned seed = seedFromEnv(1u);
    const int cuts = longRuns() ? 20000 : 500;
    fs::path dir = fs::temp_directory_path() / ("bm-powercut-game-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    PowerCutFiles files;
    files.haveDirectory(dir.parent_path().string());
    ThroughStore store;
    auto first = FileStore::open(dir.string(), files);
    ASSERT_TRUE(first);
    store.to = std::move(*first);
    GameOnStore g(store);
    ASSERT_TRUE(g.ready());
    std::mt19937 rng(seed);
    std::string acknowledged; // the stored record text ("" before the first)
    long readInFlight = 0, cutsDuringWrites = 0;
    for (int cut = 0; cut < cuts; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut) + " of seed " + std::to_string(seed));
        if (cut % 40 == 39) {
            // A fresh disk now and then, so that the record does not fill up with flags.
            store.to.reset();
            files = PowerCutFiles();
            files.haveDirectory(dir.parent_path().string());
            auto fresh = FileStore::open(dir.string(), files);
            ASSERT_TRUE(fresh);
            store.to = std::move(*fresh);
            acknowledged.clear();
        }
        g.ok("scene Title");
        const int setters = std::uniform_int_distribution<int>(1, 5)(rng);
        files.cutAfter(std::uniform_int_distribution<long>(0, 6L * setters)(rng));
        store.flushes.clear();
        std::string inFlight;
        for (int i = 0; i < setters && !files.powerIsOff(); ++i) {
            if (std::bernoulli_distribution(0.5)(rng)) {
                int f = std::uniform_int_distribution<int>(0, kFlagCount - 1)(rng);
                g.ok("call savemanage SetGimmickFlag " + flagEnum().nameOf(f));
            } else {
                int item = std::uniform_int_distribution<int>(0, kItemTypeCount - 1)(rng);
                g.ok(std::string("call savemanage ") +
                     (item % 2 ? "SetGetItemFlag " : "SetUseItemFlag ") +
                     itemTypeEnum().nameOf(item));
            }
        }
        for (auto& [ok, text] : store.flushes) (ok ? acknowledged : inFlight) = text;
        cutsDuringWrites += files.powerIsOff();
        store.to.reset(); // the process ends with the power
        files.restart(rng);
        auto again = FileStore::open(dir.string(), files);
        ASSERT_TRUE(again);
        ASSERT_EQ((*again)->notice(), "") << "the store after the cut";
        store.to = std::move(*again);
        g.ok("scene Title");
        json flags = g.ok("flags");
        std::string read = store.to->get("SaveData").value_or("");
        ASSERT_TRUE(read == acknowledged || (!inFlight.empty() && read == inFlight))
            << "read " << read.size()
            << " bytes, neither the acknowledged record nor the one in flight";
        SaveData shown;
        if (!read.empty()) {
            auto parsed = fromJson(read);
            ASSERT_TRUE(parsed) << read;
            shown = *parsed;
        }
        for (std::size_t i = 0; i < shown.gimmick.size(); ++i)
            ASSERT_EQ(flags["gimmick"][i].get<bool>(), shown.gimmick[i])
                << "gimmick flag " << i << " after the cut";
        if (read != acknowledged) ++readInFlight;
        acknowledged = read;
    }
    store.to.reset();
    fs::remove_all(dir);
    std::printf(
        "power cut through the game: %d cuts (%ld during a write), %ld read the record in flight\n",
        cuts, cutsDuringWrites, readInFlight);
    EXPECT_GT(readInFlight, 0);
}
