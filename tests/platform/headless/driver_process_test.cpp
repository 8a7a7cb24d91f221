// The driver program itself: options, one JSON line per command, the lock.
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef BM_DRIVER
// A bare name, which the shell looks up in its PATH when the build gives no full path.
#define BM_DRIVER "brackenmoor-driver"
#endif

namespace fs = std::filesystem;

namespace {
// One run of the driver: its standard output cut into lines, its error text and its exit code.
struct DriverRun {
    std::vector<std::string> lines;
    std::string err;
    int status = -1;
};

// Runs the driver with the given arguments and input; collects its answer lines.
DriverRun runDriver(const std::vector<std::string>& args, const std::string& input) {
    // Named after the process, so test programs running side by side do not share files; runs
    // within one process take turns, since the directory is removed at the end of each.
    fs::path tmp = fs::temp_directory_path() / ("bm-driver-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    fs::path in = tmp / "in", out = tmp / "out", err = tmp / "err";
    FILE* f = std::fopen(in.c_str(), "w");
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
    std::string cmd = std::string("'") + BM_DRIVER + "'";
    // The single quotes keep spaces in paths together; an argument must not contain a single quote
    // itself.
    for (auto& a : args) cmd += " '" + a + "'";
    cmd += " < '" + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
    DriverRun r;
    r.status = std::system(cmd.c_str());
    // Turns the wait status of std::system into the plain exit code that the tests compare.
    if (WIFEXITED(r.status)) r.status = WEXITSTATUS(r.status);
    auto read = [](const fs::path& p) {
        std::string s;
        // A file that cannot be opened reads as empty text.
        if (FILE* x = std::fopen(p.c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, x)) > 0) s.append(buf, n);
            std::fclose(x);
        }
        return s;
    };
    std::string o = read(out);
    std::size_t pos = 0;
    // Splits at line ends. "a\nb\n" gives two lines, since the last line end adds no empty one,
    // while a last line without an end still counts. An empty line in the middle is kept and would
    // upset the tests' counts.
    while (pos < o.size()) {
        auto nl = o.find('\n', pos);
        if (nl == std::string::npos) nl = o.size();
        r.lines.push_back(o.substr(pos, nl - pos));
        pos = nl + 1;
    }
    r.err = read(err);
    fs::remove_all(tmp);
    return r;
}

// A path of its own for each test, removed before and after use. It is only named, not created: a
// test that puts files there itself must create the directory first.
class DataDir {
public:
    DataDir()
        : path(fs::temp_directory_path() /
               ("bm-data-" + std::to_string(::getpid()) + "-" + std::to_string(n++))) {
        fs::remove_all(path);
    }
    ~DataDir() { fs::remove_all(path); }
    fs::path path;
    // Shared by all objects, so two directories in one process differ by their number even though
    // the process id is the same.
    static inline int n = 0;
};
} // namespace

// Eleven commands go in and ten answers come out: quit is answered, and the store command after it
// is not.
TEST(Driver, AnswersEveryCommandWithOneJsonLine) {
    DataDir d;
    DriverRun r = runDriver(
        {"--data", d.path.string()},
        "store get SaveData\nnonsense\nscene Nowhere\nscene Title\nadvance x\nadvance 0.5\n"
        "shown #Title\ncall savemanage HasSaveData\ncall savemanage Nope\nquit\nstore keys\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 10u) << "nothing after quit";
    // One entry per answer: the unknown command, the unknown scene, the bad number and the unknown
    // method fail. Later entries being true shows that an error does not stop the driver.
    std::vector<bool> ok = {true, false, false, true, false, true, true, true, false, true};
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        // With these arguments bad JSON gives a discarded value instead of an exception, so the
        // failure can print the line.
        auto j = nlohmann::json::parse(r.lines[i], nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << r.lines[i];
        EXPECT_EQ(j["ok"], ok[i]) << r.lines[i];
        if (!ok[i]) {
            EXPECT_TRUE(j["error"].is_string()) << r.lines[i];
        }
    }
    // Compared as text, which also fixes the order of the keys. A key that is not in the store is
    // answered with null, not with an error.
    EXPECT_EQ(r.lines[0], R"({"ok":true,"value":null})");
    EXPECT_EQ(r.lines[6], R"({"ok":true,"shown":true,"visible":true})");
    EXPECT_EQ(r.lines[7], R"({"ok":true,"result":false})");
}

// Two processes share only the data directory. The continue button at 2 s belongs to the returning
// state, so the second run must have read the record that the first one saved.
TEST(Driver, ProgressSurvivesTheProcess) {
    DataDir d;
    DriverRun a = runDriver({"--data", d.path.string()},
                            "scene Title\npress hazimekaratuzukikara OnStartButton\nquit\n");
    ASSERT_EQ(a.status, 0) << a.err;
    DriverRun b = runDriver({"--data", d.path.string()},
                            "scene Title\nadvance 2\nshown #continueButton\n");
    ASSERT_EQ(b.lines.size(), 3u);
    EXPECT_EQ(b.lines[2], R"({"ok":true,"shown":true,"visible":true})");
}

// A wrong command line exits with 2, while a content directory or settings file that cannot be
// read exits with 1.
TEST(Driver, OptionErrorsExitWithAMessage) {
    DriverRun a = runDriver({}, "");
    EXPECT_EQ(a.status, 2);
    EXPECT_NE(a.err.find("--data"), std::string::npos);
    DriverRun b = runDriver({"--data"}, "");
    EXPECT_EQ(b.status, 2);
    DataDir d;
    DriverRun c = runDriver({"--data", d.path.string(), "--content", "/nonexistent-content"}, "");
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.err.find("manifest.json"), std::string::npos) << c.err;
    DriverRun e = runDriver({"--data", d.path.string(), "--settings", "/nonexistent.json"}, "");
    EXPECT_EQ(e.status, 1);
}

TEST(Driver, UserSettingsOverrideAndUnknownKeysAreRefused) {
    DataDir d;
    // Created here because user.json is written into it before the driver runs; the driver's own
    // data goes into a subdirectory.
    fs::create_directories(d.path);
    fs::path s = d.path / "user.json";
    FILE* f = std::fopen(s.c_str(), "w");
    std::fputs(R"({"link.line": "https://example.invalid/mine"})", f);
    std::fclose(f);
    DriverRun r = runDriver({"--data", (d.path / "data").string(), "--settings", s.string()},
                            "scene Title\ncall hazimekaratuzukikara LineButton\nevents\n");
    ASSERT_EQ(r.lines.size(), 3u) << r.err;
    // The address from the user's file must reach the event of the link button in place of the
    // content's own.
    EXPECT_NE(r.lines[2].find("https://example.invalid/mine"), std::string::npos) << r.lines[2];
    f = std::fopen(s.c_str(), "w");
    // Two letters swapped in a known key: it must be refused by name, not ignored.
    std::fputs(R"({"link.lien": "x"})", f);
    std::fclose(f);
    DriverRun bad = runDriver({"--data", (d.path / "data").string(), "--settings", s.string()}, "");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("unknown setting 'link.lien'"), std::string::npos) << bad.err;
    // A number that is no number stops the program too, naming the file.
    f = std::fopen(s.c_str(), "w");
    // Written like a number, but beyond the range of a double.
    std::fputs(R"({"ads.countdown": "1e400"})", f);
    std::fclose(f);
    DriverRun nan = runDriver({"--data", (d.path / "data").string(), "--settings", s.string()}, "");
    EXPECT_EQ(nan.status, 1);
    EXPECT_NE(nan.err.find(s.string() + ": setting 'ads.countdown': expected a number"), std::string::npos)
        << nan.err;
}

// On a full disk a save fails: the store event says why, and so does the exit.
TEST(Driver, AFailedLastSaveIsAnErrorOfTheProcess) {
    bm::test::SmallDisk disk;
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and mount rights)";
    fs::path data = disk.path / "data";
    // The directory is made before the disk is filled, as afterwards there may be no room for it.
    fs::create_directories(data);
    disk.fill();
    DriverRun r = runDriver(
        {"--data", data.string()},
        "scene SampleScene\ncall savemanage SetGimmickFlag stagesave1\nevents\nquit\n");
    // A failed save has an exit code of its own, apart from the 1 and 2 of bad files and options.
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_NE(r.err.find("the progress could not be saved"), std::string::npos) << r.err;
    ASSERT_GE(r.lines.size(), 3u);
    auto events = nlohmann::json::parse(r.lines[2], nullptr, false);
    // The third answer holds the events. Among them must be a flush marked as failed that carries
    // a reason which is not empty; a flush without the "failed" key counts as successful.
    bool told = false;
    for (auto& e : events["events"])
        if (e["type"] == "store" && e["op"] == "flush" && e.value("failed", false))
            told = e["error"].is_string() && !e["error"].get<std::string>().empty();
    EXPECT_TRUE(told) << r.lines[2];
}

// One damaged byte in the record: the game starts anew, and the old text is kept beside the
// store before the first setter writes over it.
TEST(Driver, ADamagedRecordIsKeptBeforeItIsReplaced) {
    DataDir d;
    fs::create_directories(d.path);
    // The "v" in place of a "u" makes this text invalid JSON.
    const std::string damaged = R"({"getItems":[trve],"useItem":[],"gimmick":[]})";
    {
        // The record is stored as a string, so store.json itself stays valid and only the text
        // inside it is damaged.
        nlohmann::json store = {{"SaveData", damaged}};
        std::ofstream(d.path / "store.json") << store.dump();
    }
    DriverRun r = runDriver(
        {"--data", d.path.string()},
        "scene SampleScene\ncall savemanage SetGimmickFlag stagesave1\nstore keys\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 4u);
    // The old text is kept in a file beside the store, so it does not appear among the keys.
    EXPECT_EQ(r.lines[2], R"({"ok":true,"keys":["SaveData"]})");
    std::ifstream kept(d.path / "store.json.SaveData.bad");
    std::stringstream text;
    text << kept.rdbuf();
    // The kept copy must match byte for byte, damage included.
    EXPECT_EQ(text.str(), damaged);
}

// A command line past the limit is refused with an error; the driver goes on.
TEST(Driver, AHugeCommandLineIsRefusedAndTheNextOneAnswered) {
    DataDir d;
    // The command word adds 11 bytes to the 1048586 letters, so the line is 1048597 bytes long,
    // past the limit of 1048576.
    std::string huge = "settext #x " + std::string((1 << 20) + 10, 'a');
    DriverRun r = runDriver({"--data", d.path.string()},
                            "scene Title\n" + huge + "\nshown #Title\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Four answers for four commands: the rest of the long line must not be read as further
    // commands.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1], R"({"ok":false,"error":"the command line is longer than 1048576 bytes"})");
    EXPECT_EQ(r.lines[2], R"({"ok":true,"shown":true,"visible":true})");
}
