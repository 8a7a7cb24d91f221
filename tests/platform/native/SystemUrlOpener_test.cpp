/*
 * Checks that a link reaches the program that opens it as one untouched argument, and that other
 * kinds of link are refused. A small shell script takes the opener's place and records its
 * arguments; the test waits for that record and compares bytes. The second test tries the filter
 * by itself, then the errors left by a refused link and by an opener that does not exist.
 */
#include "platform/native/SystemUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace bm;
namespace fs = std::filesystem;

namespace {
// An opener that writes its arguments, each followed by a NUL byte, into a file.
struct RecordingOpener {
    RecordingOpener() {
        dir = fs::temp_directory_path() / ("bm-opener-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        script = dir / "opener";
        out = dir / "args";
        // The script fills a temporary file and renames it, so once `args` exists it is complete
        // and args() cannot read half of it.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \""
                              << out.string() << ".tmp\"\nmv \"" << out.string() << ".tmp\" \""
                              << out.string() << "\"\n";
        // The stream creates the file without execute permission, which running it needs.
        fs::permissions(script, fs::perms::owner_all);
    }
    ~RecordingOpener() { fs::remove_all(dir); }
    std::string args() {
        // Waits up to 1000 times 5 ms, about five seconds; if the file still is not there, the
        // result is an empty string.
        for (int i = 0; i < 1000 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(out, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, script, out;
};
} // namespace

TEST(SystemUrlOpener, HandsTheUrlOverAsOneArgumentByteForByte) {
    RecordingOpener rec;
    const std::string url = "https://example.invalid/a?q=$(touch /tmp/x);`id`|cat&b='\"' *\\ >y <z";
    {
        native::SystemUrlOpener opener(rec.script.string());
        opener.open(url);
        EXPECT_EQ(opener.lastError(), "");
    }
    // One NUL at the end means one argument; a URL split at its spaces would bring more of them.
    EXPECT_EQ(rec.args(), url + std::string(1, '\0'));
}

TEST(SystemUrlOpener, OpensOnlyWebAndMailLinks) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"mailto:a@example.invalid?subject=x", true},
                          {"http://example.invalid/", true},
                          {"--help", false},
                          {"file:///etc/passwd", false},
                          {"/usr/bin/id", false},
                          {"", false}};
    for (auto& c : cases) EXPECT_EQ(native::SystemUrlOpener::allowed(c.url), c.opened) << c.url;
    native::SystemUrlOpener opener("/nonexistent/opener");
    opener.open("-x");
    EXPECT_NE(opener.lastError(), "");
    opener.open("https://example.invalid/");
    EXPECT_NE(opener.lastError().find("cannot start"), std::string::npos);
}
