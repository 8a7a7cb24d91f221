// The desktop build in a real window under Xvfb: it starts on an empty data directory,
// sleeps while idle, a click goes through the title into the first room, the window shows
// the room and the store holds the record. The window's pixels are kept as an artefact.
#include <gtest/gtest.h>

#include <iostream>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef BM_DESKTOP
#define BM_DESKTOP "brackenmoor"
#endif
#ifndef BM_SOURCE_DIR
#define BM_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {
bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& log) {
    pid_t pid = fork();
    if (pid == 0) {
        for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
        FILE* f = std::fopen(log.c_str(), "w");
        if (f) {
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
        }
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// User and system CPU seconds of a process so far.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = s.rfind(')');
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    std::vector<std::string> f;
    while (rest >> field) f.push_back(field);
    // After the name: state is field 3 of the file; utime and stime are fields 14 and 15.
    double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (std::stod(f.at(11)) + std::stod(f.at(12))) / ticks;
}

struct Bmp {
    int w = 0, h = 0;
    std::vector<unsigned char> px; // BGRA rows, top first
};

bool readBmp(const std::string& path, Bmp& b) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
    auto u32 = [&](std::size_t o) {
        return d[o] | (d[o + 1] << 8) | (d[o + 2] << 16) | (d[o + 3] << 24);
    };
    std::size_t off = static_cast<std::size_t>(u32(10));
    b.w = static_cast<int>(u32(18));
    int h = static_cast<int>(u32(22));
    b.h = h < 0 ? -h : h;
    if ((d[28] | (d[29] << 8)) != 32) return false;
    std::size_t stride = static_cast<std::size_t>(b.w) * 4;
    if (off + stride * static_cast<std::size_t>(b.h) > d.size()) return false;
    b.px.resize(stride * static_cast<std::size_t>(b.h));
    for (int y = 0; y < b.h; ++y) {
        int src = h < 0 ? y : b.h - 1 - y;
        std::copy_n(
            d.begin() + static_cast<std::ptrdiff_t>(off + stride * static_cast<std::size_t>(src)),
            stride, b.px.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)));
    }
    return true;
}

// Share of pixels close to a colour.
// The share of pixels that differ between two pictures of the same size (1 when the sizes differ).
double shareDiffering(const Bmp& a, const Bmp& b) {
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size()) return 1;
    std::size_t n = 0, total = a.px.size() / 4;
    for (std::size_t i = 0; i + 3 < a.px.size(); i += 4)
        if (std::abs(a.px[i] - b.px[i]) + std::abs(a.px[i + 1] - b.px[i + 1]) +
                std::abs(a.px[i + 2] - b.px[i + 2]) >
            24)
            ++n;
    return total ? static_cast<double>(n) / static_cast<double>(total) : 0;
}

// How many distinct colours the picture has, counted up to `cap`.
std::size_t coloursIn(const Bmp& b, std::size_t cap) {
    std::set<unsigned> seen;
    for (std::size_t i = 0; i + 3 < b.px.size() && seen.size() < cap; i += 4)
        seen.insert(unsigned(b.px[i]) | unsigned(b.px[i + 1]) << 8 | unsigned(b.px[i + 2]) << 16);
    return seen.size();
}

double shareOf(const Bmp& b, int r, int g, int bl) {
    std::size_t n = 0, total = b.px.size() / 4;
    for (std::size_t i = 0; i + 3 < b.px.size(); i += 4)
        if (std::abs(b.px[i + 2] - r) < 8 && std::abs(b.px[i + 1] - g) < 8 &&
            std::abs(b.px[i] - bl) < 8)
            ++n;
    return total ? static_cast<double>(n) / static_cast<double>(total) : 0;
}

void sleepFor(double s) {
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(s * 1000)));
}
} // namespace

TEST(DesktopWindow, TitleIdleThenIntoTheFirstRoom) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed (Debian's xvfb, xdotool)";
    fs::path work = fs::temp_directory_path() / ("bm-desktop-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::path artefacts = fs::path(BM_SOURCE_DIR) / "test-artifacts" / "desktop";
    fs::create_directories(artefacts);
    std::string display = ":" + std::to_string(90 + getpid() % 100);
    pid_t x = spawn({"Xvfb", display, "-screen", "0", "900x1400x24", "-nolisten", "tcp"}, {},
                    (work / "xvfb.log").string());
    sleepFor(1.5);
    std::string shot = (work / "window.bmp").string();
    pid_t game = spawn({BM_DESKTOP, "--data", (work / "data").string()},
                       {"DISPLAY=" + display, "BM_SCREENSHOT=" + shot, "SDL_AUDIODRIVER=dummy"},
                       (work / "game.log").string());
    // The title's first-run steps end at 6 s; from then on nothing moves.
    sleepFor(7);
    ASSERT_EQ(waitpid(game, nullptr, WNOHANG), 0) << "the game stopped; see " << (work / "game.log");
    double before = cpuSeconds(game);
    sleepFor(10);
    double used = cpuSeconds(game) - before;
    EXPECT_LT(used, 0.2) << "ten idle seconds used " << used << " s of CPU";
    Bmp title;
    ASSERT_TRUE(readBmp(shot, title));
    EXPECT_LT(shareOf(title, 0, 0, 0), 0.1) << "the title fills the window but for the letterbox";
    EXPECT_GE(coloursIn(title, 16), 16u) << "the title is a picture, not a plain fill";
    fs::copy_file(shot, artefacts / "title.bmp", fs::copy_options::overwrite_existing);

    // A click in the middle of the window is the tap-to-start.
    std::string click =
        "DISPLAY=" + display +
        " xdotool search --sync --name Brackenmoor mousemove --window %1 300 700 click 1";
    EXPECT_EQ(std::system(click.c_str()), 0);
    // The main scene takes a moment to load on a busy machine: wait for its first picture.
    Bmp room;
    for (int i = 0; i < 60; ++i) {
        sleepFor(0.5);
        if (readBmp(shot, room) && shareDiffering(room, title) > 0.3) break;
    }
    ASSERT_TRUE(readBmp(shot, room));
    fs::copy_file(shot, artefacts / "first-room.bmp", fs::copy_options::overwrite_existing);
    EXPECT_GT(shareDiffering(room, title), 0.3) << "the main scene replaced the title on screen";
    EXPECT_LT(shareOf(room, 0, 0, 0), 0.1);
    std::ifstream store(work / "data" / "store.json");
    std::string text((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SaveData"), std::string::npos) << text;
    EXPECT_NE(text.find("true]"), std::string::npos)
        << "the fresh record ends with the tracking flag set";

    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    kill(x, SIGTERM);
    waitpid(x, nullptr, 0);
    fs::remove_all(work);
}

namespace {
// The window's place as xdotool reports it: "x y w h", or "" when there is no window.
std::string windowPlace(const std::string& display) {
    std::string cmd =
        "DISPLAY=" + display +
        " xdotool search --sync --name Brackenmoor getwindowgeometry --shell %1 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "";
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    auto value = [&](const std::string& k) {
        auto at = out.find(k + "=");
        return at == std::string::npos
                   ? std::string("?")
                   : out.substr(at + k.size() + 1, out.find('\n', at) - at - k.size() - 1);
    };
    return value("X") + " " + value("Y") + " " + value("WIDTH") + " " + value("HEIGHT");
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

TEST(DesktopWindow, OpensWhereItWasLeftAndKeepsItsNewPlace) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed (Debian's xvfb, xdotool)";
    fs::path work = fs::temp_directory_path() / ("bm-place-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    std::string display = ":" + std::to_string(190 + getpid() % 100);
    pid_t x = spawn({"Xvfb", display, "-screen", "0", "1200x1000x24", "-nolisten", "tcp"}, {},
                    (work / "xvfb.log").string());
    sleepFor(1.5);
    { std::ofstream(work / "data" / "window.txt") << "60 40 420 630\n"; }
    auto run = [&] {
        return spawn({BM_DESKTOP, "--data", (work / "data").string()},
                     {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}, (work / "game.log").string());
    };
    pid_t game = run();
    sleepFor(3);
    EXPECT_EQ(windowPlace(display), "60 40 420 630") << "opened where the file says";
    // Moved and resized, then closed: the file keeps the new place.
    std::string move =
        "DISPLAY=" + display +
        " xdotool search --sync --name Brackenmoor windowmove %1 200 100 windowsize %1 500 750";
    EXPECT_EQ(std::system(move.c_str()), 0);
    sleepFor(1);
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    EXPECT_EQ(fileText(work / "data" / "window.txt"), "200 100 500 750\n");
    // A place off every screen is not used: the window opens where a first start opens it.
    { std::ofstream(work / "data" / "window.txt") << "5000 4000 420 630\n"; }
    game = run();
    sleepFor(3);
    std::string p = windowPlace(display);
    EXPECT_NE(p.rfind("5000 4000", 0), 0u) << p;
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    kill(x, SIGTERM);
    waitpid(x, nullptr, 0);
    fs::remove_all(work);
}

// Keys reach the game as taps on their controls: into play by clicks, then M opens the menu
// and Escape closes it again, back to the very same picture.
TEST(DesktopWindow, KeysOpenAndCloseTheMenuAsTheirTapsDo) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed (Debian's xvfb, xdotool)";
    fs::path work = fs::temp_directory_path() / ("bm-keys-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    std::string display = ":" + std::to_string(290 + getpid() % 100);
    pid_t x = spawn({"Xvfb", display, "-screen", "0", "1200x1000x24", "-nolisten", "tcp"}, {},
                    (work / "xvfb.log").string());
    sleepFor(1.5);
    // 600 x 900: the screen at 0.6 scale with no bars, so screen units map simply onto the window.
    { std::ofstream(work / "data" / "window.txt") << "0 0 600 900\n"; }
    std::string shot = (work / "window.bmp").string();
    pid_t game = spawn({BM_DESKTOP, "--data", (work / "data").string()},
                       {"DISPLAY=" + display, "BM_SCREENSHOT=" + shot, "SDL_AUDIODRIVER=dummy"},
                       (work / "game.log").string());
    const std::string xdo = "DISPLAY=" + display + " xdotool ";
    auto click = [&](int px, int py) {
        std::string c = xdo + "search --sync --name Brackenmoor mousemove --window %1 " +
                        std::to_string(px) + " " + std::to_string(py) + " click 1";
        EXPECT_EQ(std::system(c.c_str()), 0);
    };
    sleepFor(3);
    EXPECT_EQ(std::system((xdo + "search --sync --name Brackenmoor windowfocus --sync %1").c_str()),
              0);
    click(300, 450); // tap to start
    sleepFor(5);
    click(300, 546); // the first-entry panel's skip (screen 500, 910)
    sleepFor(7);
    Bmp play, menu, closed;
    ASSERT_TRUE(readBmp(shot, play));
    EXPECT_EQ(std::system((xdo + "key m").c_str()), 0);
    sleepFor(2);
    ASSERT_TRUE(readBmp(shot, menu));
    EXPECT_GT(shareDiffering(menu, play), 0.3) << "M opened the menu over the room";
    EXPECT_EQ(std::system((xdo + "key Escape").c_str()), 0);
    sleepFor(2);
    ASSERT_TRUE(readBmp(shot, closed));
    EXPECT_LT(shareDiffering(closed, play), 0.001) << "Escape closed it";
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    kill(x, SIGTERM);
    waitpid(x, nullptr, 0);
    fs::remove_all(work);
}
