// Kills the driver with SIGKILL at random moments while it writes progress, and checks after
// every kill that the stored record is whole: the last one written or the one before it.
#include "engine/core/json.h"
#include "game/progress/Flag.h"
#include "game/progress/ItemType.h"
#include "game/progress/SaveData.h"
#include "platform/native/FileStore.h"
#include "tests/reliability/DriverProcess.h"
#include "tests/reliability/long_runs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

using namespace bm;
using namespace bm::game;
using namespace bm::reliability;
namespace fs = std::filesystem;

namespace {

// Each thread writes only its own Lane, and the test reads it after the join, so no lock is
// needed.
struct Lane {
    int kills = 0;
    int staleTempsSeen = 0;
    int tornFound = 0;
    std::vector<std::string> failures;
};

// The stored SaveData text in the directory, or nullopt when there is none yet.
std::optional<std::string> storedRecord(const std::string& dir, std::string& problem) {
    auto file = readWholeFile(dir + "/" + native::FileStore::kFileName);
    // A missing file is not reported through problem: before the first setter of a fresh directory
    // there may be nothing to find. The caller tells the two kinds of nullopt apart by whether
    // problem is empty.
    if (!file) return std::nullopt;
    auto data = native::decodeStore(*file);
    if (!data) {
        problem = "store file unreadable: " + data.error().message;
        return std::nullopt;
    }
    auto it = data->find("SaveData");
    if (it == data->end()) {
        problem = "store file without SaveData";
        return std::nullopt;
    }
    return it->second;
}

// One setter command on a random flag, applied to the model record too.
std::string randomSetter(std::mt19937& rng, SaveData& model) {
    // Kinds 0 and 1 both set a gimmick flag, so half of the commands do that and a quarter go to
    // each item array. A flag already true can be drawn again, and the record text then equals the
    // one before it.
    int kind = std::uniform_int_distribution<int>(0, 3)(rng);
    if (kind <= 1) {
        int f = std::uniform_int_distribution<int>(0, kFlagCount - 1)(rng);
        model.gimmick[static_cast<std::size_t>(f)] = true;
        return "call savemanage SetGimmickFlag " + flagEnum().nameOf(f) + "\n";
    }
    int i = std::uniform_int_distribution<int>(0, kItemTypeCount - 1)(rng);
    if (kind == 2) {
        model.getItems[static_cast<std::size_t>(i)] = true;
        return "call savemanage SetGetItemFlag " + itemTypeEnum().nameOf(i) + "\n";
    }
    model.useItem[static_cast<std::size_t>(i)] = true;
    return "call savemanage SetUseItemFlag " + itemTypeEnum().nameOf(i) + "\n";
}

// One round starts the driver on the directory the last kill left, compares its flags with the
// model, sends setters, kills it and reads the store file. The first failure ends the lane, since
// later rounds would build on a state the model no longer knows.
void runLane(unsigned seed, int kills, std::chrono::steady_clock::time_point deadline,
             const std::string& root, Lane& lane) {
    std::mt19937 rng(seed);
    auto fail = [&](const std::string& what) {
        lane.failures.push_back("seed " + std::to_string(seed) + ", kill " +
                                std::to_string(lane.kills) + ": " + what);
    };
    std::string dir;
    SaveData model;
    std::optional<std::string> onDisk; // the record the directory holds, as the model knows it
    for (int k = 0;
         k < kills && std::chrono::steady_clock::now() < deadline && lane.failures.empty(); ++k) {
        // With 125 kills in a lane the directories are d0, d40, d80 and d120. The model and onDisk
        // must be reset together with the directory.
        if (k % 40 == 0) {
            // Now and then a fresh directory, so that records keep changing.
            dir = root + "/d" + std::to_string(k);
            fs::create_directories(dir);
            model = SaveData{};
            onDisk.reset();
        }
        DriverProcess p({"--data", dir});
        if (!p.started()) return fail("driver did not start");
        bool killEarly = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
        p.send("scene Title\n");
        std::vector<std::string> records; // records[j]: the text after j setters of this run
        records.push_back(onDisk.value_or(""));
        std::size_t answersBefore = 0;
        if (killEarly) {
            // No answer is awaited here, so the kill can land during the start or the scene load.
            // No setter was sent, so the record must stay exactly as it was.
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(rng)));
        } else {
            auto first = p.line(std::chrono::seconds(30));
            if (!first || *first != R"({"ok":true})")
                return fail("scene Title: " + first.value_or("no answer") + " " + p.errorText());
            // This check has to follow the first answer: before it, the driver may not yet have
            // opened the store and removed what the last kill left.
            if (fs::exists(dir + "/" + native::FileStore::kTempName))
                return fail("a stale temporary file survived the start");
            p.send("flags\n");
            auto flags = p.line(std::chrono::seconds(30));
            if (!flags) return fail("flags: no answer");
            auto parsed = parseJson(*flags, "flags");
            if (!parsed) return fail("flags: " + parsed.error().message);
            SaveData mem;
            for (int i = 0; i < kItemTypeCount; ++i) {
                mem.getItems[static_cast<std::size_t>(i)] =
                    (*parsed)["getItems"][static_cast<std::size_t>(i)].get<bool>();
                mem.useItem[static_cast<std::size_t>(i)] =
                    (*parsed)["useItem"][static_cast<std::size_t>(i)].get<bool>();
            }
            for (int i = 0; i < kFlagCount; ++i)
                mem.gimmick[static_cast<std::size_t>(i)] =
                    (*parsed)["gimmick"][static_cast<std::size_t>(i)].get<bool>();
            if (!(mem == model)) return fail("a restart did not rebuild the stored flags");
            // The answers to "scene Title" and "flags" are not answers to setters, so they are
            // taken off the count after the kill.
            answersBefore = 2;
            int batch = std::uniform_int_distribution<int>(1, 12)(rng);
            std::string cmds;
            for (int i = 0; i < batch; ++i) {
                cmds += randomSetter(rng, model);
                records.push_back(toJson(model));
            }
            // The whole batch goes out without waiting for answers, so the kill can land between
            // two setters or in the middle of a store write.
            p.send(cmds);
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(rng)));
        }
        p.kill();
        ++lane.kills;
        std::size_t acked = killEarly ? 0 : p.lines().size() - answersBefore;
        // records holds the starting text plus one text for each setter, so acked can be at most
        // size() - 1.
        if (acked >= records.size()) return fail("more answers than commands");
        std::string problem;
        auto now = storedRecord(dir, problem);
        if (!problem.empty()) return fail(problem);
        if (fs::exists(dir + "/" + native::FileStore::kTempName)) ++lane.staleTempsSeen;
        // An answered setter must already be stored, and the one after it may be stored without
        // its answer having got out. With 5 setters and 3 answers, records[3] and records[4] are
        // both right, while records[2] would be a lost write. When all are answered, or none were
        // sent, only one text is accepted.
        std::string last = records[acked];
        std::string next = acked + 1 < records.size() ? records[acked + 1] : last;
        // No file reads as "", which matches records[0] of a directory without a record.
        std::string got = now.value_or("");
        if (got != last && got != next) {
            ++lane.tornFound;
            return fail("stored text is neither the last record nor the one in flight: '" +
                        got.substr(0, 80) + "'");
        }
        if (!got.empty() && !fromJson(got)) return fail("stored text is not a record");
        if (onDisk && got.empty()) return fail("the record went missing");
        // Set the model to what the directory now holds.
        if (!got.empty()) {
            // The model already includes setters the kill cut off, so it is rebuilt from the text
            // found. Otherwise the next round's comparison of flags would fail.
            onDisk = got;
            model = *fromJson(got);
        } else {
            model = SaveData{};
        }
    }
}

} // namespace

TEST(CrashTest, SigkillAtRandomMomentsNeverLeavesATornOrMissingRecord) {
    // Fast storage when the machine has it: the point is the order of the steps, not the disk.
    std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string root = base + "/bm-crash-" + std::to_string(::getpid());
    fs::remove_all(root);
    const int lanes = 4;
    const int kills = longRuns() ? 5000 : 500;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(longRuns() ? 1800 : 100);
    // Sized before the threads start and never resized, so the references handed to them stay
    // valid.
    std::vector<Lane> results(lanes);
    std::vector<std::thread> threads;
    unsigned seed = seedFromEnv(20261222u);
    // Each lane has its own seed and directory, so no two drivers share a store. The seed repeats
    // the random choices but not the exact moment a kill lands.
    for (int l = 0; l < lanes; ++l)
        threads.emplace_back(runLane, seed + static_cast<unsigned>(l), kills / lanes, deadline,
                             root + "/lane" + std::to_string(l),
                             std::ref(results[static_cast<std::size_t>(l)]));
    for (auto& t : threads) t.join();
    fs::remove_all(root);
    int total = 0, stale = 0;
    for (auto& r : results) {
        total += r.kills;
        stale += r.staleTempsSeen;
        // Lanes only collect their failures as text, and they are reported here on the main thread
        // after the join.
        for (auto& f : r.failures) ADD_FAILURE() << f;
    }
    std::printf("crash test: %d kills, %d stale temporary files left by a kill and cleaned up on "
                "the next start\n",
                total, stale);
    // The time bound may cut a slow (sanitizer) build short; it still must have done real work.
    EXPECT_GE(total, std::min(kills, 200));
}
