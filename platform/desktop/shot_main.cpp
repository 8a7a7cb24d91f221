// brackenmoor-shot: the headless driver with one more command, `shot FILE.png`, which draws
// the current screen with the desktop renderer into a PNG. Needs no display: it draws into
// memory with SDL's software renderer.
#include "platform/native/BuildDefaults.h"
#include "platform/desktop/FontFinder.h"
#include "platform/desktop/PngWriter.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/headless/HeadlessGame.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <string>


namespace {
void usage(std::ostream& out) {
    out << "usage: brackenmoor-shot [--content DIR] [--data DIR] [--settings FILE] [--scale K]\n"
           "  Reads driver commands one a line on standard input; `shot FILE.png` writes the screen\n"
           "  (1000 x 1500 times K, default 1) as a PNG and answers the count of shapes drawn and\n"
           "  the names of pictures drawn as stand-ins (not defined in the content). Without --data the store is a fresh\n"
           "  temporary directory.\n";
}
} // namespace

int main(int argc, char** argv) {
    std::string contentDir = BM_CONTENT_DIR, dataDir;
    std::optional<std::string> settingsFile;
    double scale = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        }
        if ((a == "--content" || a == "--data" || a == "--settings" || a == "--scale") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--content") contentDir = v;
            else if (a == "--data") dataDir = v;
            else if (a == "--settings") settingsFile = v;
            else scale = std::atof(v.c_str());
            continue;
        }
        std::cerr << "brackenmoor-shot: unknown option or missing value: " << a << "\n";
        usage(std::cerr);
        return 2;
    }
    if (!(scale > 0.1 && scale <= 4)) {
        std::cerr << "brackenmoor-shot: --scale must lie between 0.1 and 4\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::path tempData;
    if (dataDir.empty()) {
        tempData = std::filesystem::temp_directory_path(ec) / ("brackenmoor-shot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(tempData, ec);
        dataDir = tempData.string();
    }
    auto game = bm::native::openNativeGame(contentDir, dataDir, settingsFile);
    if (!game) {
        std::cerr << "brackenmoor-shot: " << game.error().message << "\n";
        return 1;
    }
    auto headless = bm::headless::HeadlessGame::open(*game, BM_VERSION);
    if (!headless) {
        std::cerr << "brackenmoor-shot: " << headless.error().message << "\n";
        return 1;
    }
    bm::desktop::Fonts fonts = bm::desktop::findFonts();
    if (fonts.text.empty() || SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::cerr << "brackenmoor-shot: no font with Japanese characters, or SDL would not start\n";
        return 4;
    }
    int w = static_cast<int>(bm::kScreenW * scale + 0.5), h = static_cast<int>(bm::kScreenH * scale + 0.5);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* ren = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!ren) {
        std::cerr << "brackenmoor-shot: cannot draw into memory (" << SDL_GetError() << ")\n";
        return 3;
    }
    int status = 0;
    {
        bm::desktop::SdlRenderer painter(ren, fonts);
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line.rfind("shot ", 0) == 0) {
                std::string file = line.substr(5);
                const bm::DrawList& list = (*headless)->engine().drawList();
                painter.draw(list);
                SDL_RenderPresent(ren);
                std::string err = bm::desktop::writePng(surface, file);
                // How much of the screen is drawn from pictures, and what is still a stand-in.
                int shapes = 0;
                bm::json placeholders = bm::json::array();
                for (const bm::DrawItem& d : list.items) {
                    if (d.kind == bm::DrawItem::Kind::Image && !d.picture.empty()) placeholders.push_back(d.picture);
                    else if (d.kind != bm::DrawItem::Kind::Image) ++shapes;
                }
                bm::json answer = bm::json::object();
                answer["ok"] = err.empty();
                if (err.empty()) {
                    answer["file"] = file;
                    answer["shapes"] = shapes;
                    answer["placeholders"] = placeholders;
                } else {
                    answer["error"] = err;
                }
                std::cout << answer.dump() << '\n' << std::flush;
                if (!err.empty()) status = 1;
                continue;
            }
            std::cout << (*headless)->handle(line) << '\n' << std::flush;
            if ((*headless)->quitRequested()) break;
        }
    }
    game->store->flush();
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    if (!tempData.empty()) std::filesystem::remove_all(tempData, ec);
    return status;
}
