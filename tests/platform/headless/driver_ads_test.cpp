// The driver program with the simulated advertising network and its settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The raw text of both streams and the exit code of one run of the driver.
struct DriverOutput {
    std::string out, err;
    int status = -1;
};

// The working directory is named after the process and cleared before and after the run, so runs
// within one process must follow each other. BM_DRIVER has no fallback in this test and must come
// from the build.
DriverOutput driver(const std::string& settingsText, const std::string& input) {
    fs::path tmp = fs::temp_directory_path() / ("bm-driver-ads-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "data");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // driver starts.
    std::ofstream(tmp / "settings.json") << settingsText;
    std::ofstream(tmp / "in") << input;
    std::string cmd = std::string("'") + BM_DRIVER + "' --data '" + (tmp / "data").string() +
                      "' --settings '" + (tmp / "settings.json").string() + "' < '" +
                      (tmp / "in").string() + "' > '" + (tmp / "out").string() + "' 2> '" +
                      (tmp / "err").string() + "'";
    DriverOutput r;
    r.status = std::system(cmd.c_str());
    // std::system returns a wait status, in which an exit code of 1 appears as 256; this unpacks
    // it.
    if (WIFEXITED(r.status)) r.status = WEXITSTATUS(r.status);
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.out = read(tmp / "out");
    r.err = read(tmp / "err");
    fs::remove_all(tmp);
    return r;
}
} // namespace

TEST(DriverAds, TheLatencySettingTimesTheLoads) {
    DriverOutput r = driver(R"({"ads.loadLatency": "3"})",
                            "scene SampleScene\nadvance 2\nads state\nadvance 1\nads state\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<nlohmann::json> answers;
    while (std::getline(lines, line)) answers.push_back(nlohmann::json::parse(line));
    // One answer for each of the five commands: index 2 is the state after 2 s, index 4 the state
    // after 3 s, when the latency of 3 has passed.
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[2]["banner"], false);
    EXPECT_EQ(answers[4]["banner"], true);
}

TEST(DriverAds, ABadAdSettingStopsTheDriverNamingIt) {
    DriverOutput r = driver(R"({"ads.countdown": "long"})", "quit\n");
    EXPECT_EQ(r.status, 1);
    // The message must name the setting, so that the user can find it.
    EXPECT_NE(r.err.find("ads.countdown"), std::string::npos) << r.err;
}
