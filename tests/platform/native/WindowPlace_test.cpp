/*
 * Pins down how a window's place is kept between runs: parsed from and formatted to a line of four
 * numbers, fitted to the screens now present, and written to and read from a file. Absent or
 * unusable input gives nullopt rather than a guessed place, while a failed write answers false.
 */
#include "platform/native/WindowPlace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace bm::native;

TEST(WindowPlace, ReadsOnlyFourWholeNumbersWithASensibleSize) {
    struct Row {
        const char* text;
        std::optional<WindowPlace> place;
    };
    // A trailing newline and a negative position are accepted; a fifth number, a width of 100 or a
    // height of 99999 rejects the whole line.
    const Row rows[] = {
        {"10 20 600 900\n", WindowPlace{10, 20, 600, 900}},
        {"-1920 0 600 900", WindowPlace{-1920, 0, 600, 900}},
        {"10 20 600", std::nullopt},
        {"10 20 600 900 5", std::nullopt},
        {"10 20 100 900", std::nullopt},
        {"10 20 600 99999", std::nullopt},
        {"a b c d", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(parseWindowPlace(r.text), r.place) << r.text;
    WindowPlace p{5, -7, 640, 960};
    EXPECT_EQ(parseWindowPlace(formatWindowPlace(p)), p);
}

TEST(WindowPlace, KeptOnlyWhereItsTopIsOnAScreenAndShrunkToIt) {
    const std::vector<WindowPlace> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Row {
        WindowPlace saved;
        std::optional<WindowPlace> fitted;
    };
    // The third row keeps y at 50 and cuts the height to 1080, so the window may still hang over
    // the bottom edge. In the fifth, 10 pixels of the window remain on the screen (1080 - 1070),
    // and in the last 40 (-560 + 600); both are too few.
    const Row rows[] = {
        {{100, 50, 600, 900}, WindowPlace{100, 50, 600, 900}},   // as it was
        {{2000, 10, 600, 900}, WindowPlace{2000, 10, 600, 900}}, // on the second screen
        {{100, 50, 600, 1400}, WindowPlace{100, 50, 600, 1080}}, // taller than its screen
        {{5000, 50, 600, 900}, std::nullopt},                    // that screen is gone
        {{100, 1070, 600, 900}, std::nullopt},                   // the title bar below the screen
        {{100, -30, 600, 900}, std::nullopt},                    // the title bar above it
        {{-560, 50, 600, 900}, std::nullopt},                    // only a sliver on the screen
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(formatWindowPlace(r.saved));
        EXPECT_EQ(fitWindowPlace(r.saved, screens), r.fitted);
    }
}

TEST(WindowPlace, WrittenWholeAndReadBack) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("bm-place-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "window.txt").string();
    EXPECT_EQ(readWindowPlace(path), std::nullopt) << "nothing saved yet";
    ASSERT_TRUE(writeWindowPlace(path, {30, 40, 700, 1000}));
    EXPECT_EQ(readWindowPlace(path), (WindowPlace{30, 40, 700, 1000}));
    // No partial file may stay beside the finished one after a successful write.
    EXPECT_FALSE(fs::exists(path + ".part"));
    { std::ofstream(path) << "garbage"; }
    EXPECT_EQ(readWindowPlace(path), std::nullopt);
    EXPECT_FALSE(writeWindowPlace((dir / "missing" / "window.txt").string(), {0, 0, 700, 1000}));
    fs::remove_all(dir);
}
