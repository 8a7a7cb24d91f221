// brackenmoor: the game in a desktop window (SDL2).
#include "engine/runtime/engine.h"
#include "platform/host/GameHost.h"
#include "platform/native/BuildDefaults.h"
#include "platform/native/CommandLine.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FontFinder.h"
#include "platform/desktop/MainLoop.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/native/CurlHttp.h"
#include "platform/native/NativeDevice.h"
#include "platform/native/NativeGame.h"
#include "platform/native/SystemUrlOpener.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>


namespace {

void usage(std::ostream& out) {
    out << "usage: brackenmoor [--data DIR] [--settings FILE] [--content DIR] [--fullscreen]\n"
           "  --data DIR       where progress is kept (default: $XDG_DATA_HOME/brackenmoor,\n"
           "                   or ~/.local/share/brackenmoor)\n"
           "  --settings FILE  a settings file overriding the game's defaults\n"
           "  --content DIR    the game's content (default: the installed content)\n"
           "  --fullscreen     fill the screen\n"
           "  --help, --version\n";
}

// An empty variable counts as unset. Without XDG_DATA_HOME the path goes under HOME, and without
// that under the current directory.
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/brackenmoor";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/brackenmoor";
}

class StderrLog : public bm::Log {
public:
    void line(const std::string& text) override { std::cerr << "brackenmoor: " << text << "\n"; }
};

} // namespace

// Exit status: 0 for a normal end, 1 when the game or its first scene cannot be opened, 3 without
// a display or window, 4 without fonts or text drawing, 5 when progress could not be saved.
// Answers to common options bring their own status.
int main(int argc, char** argv) {
    auto args = bm::native::parseCommandLine(
        argc, argv, {{"--data"}, {"--settings"}, {"--content"}, {"--fullscreen", false}});
    // Must come before the first use of args below, which is dereferenced without another check.
    if (auto done = bm::native::answerCommonOptions(args, "brackenmoor", BM_VERSION, usage))
        return *done;
    std::string dataDir = args->value("--data").value_or(defaultDataDir());
    std::string contentDir = args->value("--content").value_or(BM_CONTENT_DIR);
    std::optional<std::string> settingsFile = args->value("--settings");
    bool fullscreen = args->has("--fullscreen");

    // Opened before SDL starts, so bad content or settings end the program with a message and no
    // window.
    auto game = bm::native::openNativeGame(contentDir, dataDir, settingsFile);
    if (!game) {
        std::cerr << "brackenmoor: " << game.error().message << "\n";
        return 1;
    }
    // A notice from the store is only printed; the game goes on.
    if (!game->store->notice().empty())
        std::cerr << "brackenmoor: " << game->store->notice() << "\n";

    // Sound is left out here and started separately below, because a missing display ends the
    // program and a missing sound device does not.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "brackenmoor: no display to open a window on (" << SDL_GetError() << ")\n";
        return 3;
    }
    bm::desktop::Fonts fonts = bm::desktop::findFonts();
    if (fonts.text.empty()) {
        std::cerr << "brackenmoor: no font with Japanese characters was found; install "
                     "fonts-noto-cjk or fonts-ipafont-gothic\n";
        SDL_Quit();
        return 4;
    }
    if (TTF_Init() != 0) {
        std::cerr << "brackenmoor: text drawing failed to start (" << TTF_GetError() << ")\n";
        SDL_Quit();
        return 4;
    }
    bm::desktop::SdlAudio audio;
    // The device is opened only if the audio subsystem started. If either step fails, audio stays
    // closed and its play calls return at once, so it can still be handed to the game.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !audio.open())
        std::cerr << "brackenmoor: no sound device; playing silently\n";

    auto window = bm::desktop::openWindow(dataDir, fullscreen);
    if (!window) return 3;

    // These objects, like audio and game above, are declared before host because it is given
    // pointers to them: locals are destroyed in reverse order, so they outlive it.
    StderrLog log;
    bm::native::SystemUrlOpener url;
    bm::native::CurlHttp http;
    bm::host::GameParts parts;
    parts.store = game->store.get();
    parts.device = bm::native::nativeDeviceFacts(BM_VERSION);
    parts.wallClock = bm::native::systemWallClock;
    parts.settings = game->settings;
    parts.audio = &audio;
    parts.log = &log;
    parts.url = &url;
    parts.http = &http;
    auto host = bm::host::GameHost::open(*game->content, std::move(parts));
    if (!host) {
        std::cerr << "brackenmoor: " << host.error().message << "\n";
        return 1;
    }
    // A reference into the object held by host, valid only while host lives.
    bm::Engine& engine = (*host)->engine();
    if (auto st = engine.loadScene("Title"); !st) {
        std::cerr << "brackenmoor: " << st.error().message << "\n";
        return 1;
    }

    // Nobody reads the events in the window: each step's are dropped.
    bm::desktop::runMainLoop(engine, *window, fonts, fullscreen, [&] { (*host)->events().take(); });
    // The window must still exist here, so this comes before closeWindow.
    bm::desktop::keepPlace(*window);
    // A store that cannot be written counts as saved and is not flushed, so it ends with status 0.
    // Only a writable store whose flush fails gives 5.
    bool saved = !game->store->writable() || game->store->flush();
    if (!saved)
        std::cerr << "brackenmoor: the progress could not be saved: " << game->store->writeError()
                  << "\n";
    bm::desktop::closeWindow(*window);
    TTF_Quit();
    SDL_Quit();
    return saved ? 0 : 5;
}
