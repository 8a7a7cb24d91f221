// brackenmoor: the game in a desktop window (SDL2).
#include "engine/runtime/engine.h"
#include "game/controls/KeyControls.h"
#include "platform/host/GameHost.h"
#include "platform/native/BuildDefaults.h"
#include "platform/native/CommandLine.h"
#include "platform/desktop/FontFinder.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/native/CurlHttp.h"
#include "platform/native/NativeDevice.h"
#include "platform/native/NativeGame.h"
#include "platform/native/SystemUrlOpener.h"
#include "platform/native/WindowPlace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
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

// The web's name of a key, as the game's key mapping knows keys; "" for one it does not use.
std::string keyName(const SDL_Keysym& k) {
    if (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return "";
    switch (k.sym) {
    case SDLK_LEFT: return "ArrowLeft";
    case SDLK_RIGHT: return "ArrowRight";
    case SDLK_DOWN: return "ArrowDown";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Enter";
    case SDLK_SPACE: return " ";
    case SDLK_m: return "m";
    default: break;
    }
    if (k.sym >= SDLK_1 && k.sym <= SDLK_8) return std::string(1, static_cast<char>('1' + (k.sym - SDLK_1)));
    if (k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_8) return std::string(1, static_cast<char>('1' + (k.sym - SDLK_KP_1)));
    return "";
}

// The window's place as it was left, if it still fits one of the screens.
std::optional<bm::native::WindowPlace> savedPlace(const std::string& path) {
    auto saved = bm::native::readWindowPlace(path);
    if (!saved) return std::nullopt;
    std::vector<bm::native::WindowPlace> screens;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) screens.push_back({r.x, r.y, r.w, r.h});
    }
    return bm::native::fitWindowPlace(*saved, screens);
}

// Keeps the window's place for the next start, unless it is full screen, maximised or hidden.
void keepPlace(SDL_Window* win, const std::string& path) {
    Uint32 f = SDL_GetWindowFlags(win);
    if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    bm::native::WindowPlace p;
    SDL_GetWindowPosition(win, &p.x, &p.y);
    SDL_GetWindowSize(win, &p.w, &p.h);
    if (!bm::native::writeWindowPlace(path, p)) std::cerr << "brackenmoor: the window's place could not be kept\n";
}

void saveScreenshot(SDL_Renderer* r, const char* path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    // Written aside and renamed, so that a reader never sees half a picture.
    std::string tmp = std::string(path) + ".part";
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
        SDL_SaveBMP(s, tmp.c_str()) == 0)
        std::rename(tmp.c_str(), path);
    SDL_FreeSurface(s);
}

} // namespace

int main(int argc, char** argv) {
    auto args = bm::native::parseCommandLine(argc, argv,
                                             {{"--data"}, {"--settings"}, {"--content"}, {"--fullscreen", false}});
    if (auto done = bm::native::answerCommonOptions(args, "brackenmoor", BM_VERSION, usage)) return *done;
    std::string dataDir = args->value("--data").value_or(defaultDataDir());
    std::string contentDir = args->value("--content").value_or(BM_CONTENT_DIR);
    std::optional<std::string> settingsFile = args->value("--settings");
    bool fullscreen = args->has("--fullscreen");

    auto game = bm::native::openNativeGame(contentDir, dataDir, settingsFile);
    if (!game) {
        std::cerr << "brackenmoor: " << game.error().message << "\n";
        return 1;
    }
    if (!game->store->notice().empty()) std::cerr << "brackenmoor: " << game->store->notice() << "\n";

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "brackenmoor: no display to open a window on (" << SDL_GetError() << ")\n";
        return 3;
    }
    bm::desktop::Fonts fonts = bm::desktop::findFonts();
    if (fonts.text.empty()) {
        std::cerr << "brackenmoor: no font with Japanese characters was found; install fonts-noto-cjk or fonts-ipafont-gothic\n";
        SDL_Quit();
        return 4;
    }
    if (TTF_Init() != 0) {
        std::cerr << "brackenmoor: text drawing failed to start (" << TTF_GetError() << ")\n";
        SDL_Quit();
        return 4;
    }
    bm::desktop::SdlAudio audio;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !audio.open())
        std::cerr << "brackenmoor: no sound device; playing silently\n";

    SDL_DisplayMode dm;
    int winH = 900;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) winH = std::max(480, dm.h * 85 / 100);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const std::string placeFile = dataDir + "/window.txt";
    auto place = savedPlace(placeFile);
    SDL_Window* win = place ? SDL_CreateWindow("Brackenmoor", place->x, place->y, place->w, place->h, flags)
                            : SDL_CreateWindow("Brackenmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               winH * 2 / 3, winH, flags);
    if (!win) {
        std::cerr << "brackenmoor: cannot open a window (" << SDL_GetError() << ")\n";
        return 3;
    }
    // SDL starts with text input on; the window edits no text field, so keys are the game's.
    SDL_StopTextInput();
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) {
        std::cerr << "brackenmoor: cannot draw into the window (" << SDL_GetError() << ")\n";
        return 3;
    }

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
    bm::Engine& engine = (*host)->engine();
    if (auto st = engine.loadScene("Title"); !st) {
        std::cerr << "brackenmoor: " << st.error().message << "\n";
        return 1;
    }

    {
        bm::desktop::SdlRenderer painter(ren, fonts);
        // A hand over what a click reaches, the arrow elsewhere.
        SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        int pointerX = -1, pointerY = -1;
        bool handShown = false, pointerMoved = false;
        const char* shot = std::getenv("BM_SCREENSHOT");
        std::uint64_t seen = 0;
        bool redraw = true, running = true;
        Uint64 last = SDL_GetTicks64();
        while (running) {
            // Sleep until an event, or until the next scheduled step when nothing moves.
            SDL_Event ev;
            bool got;
            if (engine.animating()) {
                got = SDL_WaitEventTimeout(&ev, 16);
            } else {
                double due = engine.nextDueIn();
                got = due < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, static_cast<int>(std::ceil(due * 1000)) + 1);
            }
            while (got) {
                switch (ev.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_EXPOSED) redraw = true;
                    // A minimised window is the app in the background; restored, in the foreground.
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.setAppForeground(false);
                    if (ev.window.event == SDL_WINDOWEVENT_RESTORED) engine.setAppForeground(true);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                        double x, y;
                        if (painter.toScreen(ev.button.x, ev.button.y, x, y)) engine.tap(x, y);
                    }
                    break;
                case SDL_FINGERUP: {
                    int ww, wh;
                    SDL_GetWindowSize(win, &ww, &wh);
                    double x, y;
                    if (painter.toScreen(static_cast<int>(ev.tfinger.x * ww), static_cast<int>(ev.tfinger.y * wh), x, y))
                        engine.tap(x, y);
                    break;
                }
                case SDL_MOUSEMOTION:
                    if (ev.motion.which != SDL_TOUCH_MOUSEID) {
                        pointerX = ev.motion.x;
                        pointerY = ev.motion.y;
                        pointerMoved = true;
                    }
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.keysym.sym == SDLK_F11) {
                        fullscreen = !fullscreen;
                        SDL_SetWindowFullscreen(win, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    } else if (ev.key.repeat == 0 && !SDL_IsTextInputActive()) {
                        // Each key taps the control it stands for (game/controls/KeyControls.h).
                        if (std::string k = keyName(ev.key.keysym); !k.empty()) bm::game::pressKey(engine, k);
                    }
                    break;
                default: break;
                }
                got = SDL_PollEvent(&ev);
            }
            Uint64 now = SDL_GetTicks64();
            double dt = (now - last) / 1000.0;
            last = now;
            if (engine.animating()) dt = std::min(dt, 0.1); // steady frames stay small
            engine.frame(dt);
            // Nobody reads the events in the window: keep none.
            (*host)->events().take();
            bool changed = engine.drawListChanged(seen);
            if (pointerX >= 0 && (changed || pointerMoved)) {
                double x, y;
                bool over = painter.toScreen(pointerX, pointerY, x, y) && bm::game::clickable(engine, x, y);
                if (over != handShown && arrow && hand) SDL_SetCursor(over ? hand : arrow);
                handShown = over;
                pointerMoved = false;
            }
            if (changed || redraw) {
                painter.draw(engine.drawList());
                if (shot) saveScreenshot(ren, shot);
                SDL_RenderPresent(ren);
                redraw = false;
            }
        }
        if (hand) SDL_FreeCursor(hand);
        if (arrow) SDL_FreeCursor(arrow);
    }
    keepPlace(win, placeFile);
    bool saved = !game->store->writable() || game->store->flush();
    if (!saved) std::cerr << "brackenmoor: the progress could not be saved: " << game->store->writeError() << "\n";
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_Quit();
    return saved ? 0 : 5;
}
