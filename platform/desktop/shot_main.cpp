// brackenmoor-shot: the headless driver with one more command, `shot FILE.png`, which draws
// the current screen with the desktop renderer into a PNG (`shot FILE.png --cvd deutan`: as
// seen with that colour vision). Needs no display: it draws into memory with SDL's software
// renderer.
#include "engine/render/colour_vision.h"
#include "platform/native/BuildDefaults.h"
#include "platform/native/CommandLine.h"
#include "platform/desktop/FontFinder.h"
#include "platform/desktop/PngWriter.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/protocol/LineReader.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>
#include <string>
#include <unistd.h>

namespace {
// Redraws the surface's pixels as a viewer with that colour vision sees them.
void seeWith(bm::ColourVision cvd, SDL_Surface* surface) {
    std::map<Uint32, Uint32> seen; // the screen has few distinct colours
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found through pitch and read as 32-bit ARGB, so the surface must have that
        // format, as the one made in main does.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 p = row[x];
            // Each distinct pixel value is converted once and then looked up.
            auto it = seen.find(p);
            if (it == seen.end()) {
                // Splits the pixel into channels from 0 to 1: 0xFF804020 gives 128/255, 64/255 and
                // 32/255. Alpha is left out of the conversion and put back unchanged below.
                bm::Color c{((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0,
                            (p & 0xFF) / 255.0, 1};
                bm::Color s = bm::seenWith(cvd, c);
                auto ch = [](double v) {
                    return static_cast<Uint32>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
                };
                it = seen.emplace(p, (p & 0xFF000000u) | (ch(s.r) << 16) | (ch(s.g) << 8) | ch(s.b)).first;
            }
            row[x] = it->second;
        }
    }
}

// "sheet FILE.png VIEW ...": each view shown in turn (through the driver's goto, with time
// for its fade), drawn, and put at a quarter of its size into a grid of eight columns under
// its name: the whole game at a glance.
std::string contactSheet(bm::headless::HeadlessGame& game, bm::desktop::SdlRenderer& painter,
                         SDL_Renderer* ren, SDL_Surface* screen, TTF_Font* font,
                         const std::vector<std::string>& views, const std::string& file) {
    // A cell of 250 x 375 has the 2:3 shape of the screen, so the picture is not distorted at any
    // --scale; the label strip of 36 lies above it.
    constexpr int kColumns = 8, kCellW = 250, kCellH = 375, kLabel = 36;
    // Rounds up: 8 views fill one row, 9 give (9 + 7) / 8 = 2.
    int rows = static_cast<int>((views.size() + kColumns - 1) / kColumns);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, kColumns * kCellW, std::max(1, rows) * (kCellH + kLabel), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return SDL_GetError();
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 40, 40, 255));
    std::string err;
    for (std::size_t i = 0; i < views.size() && err.empty(); ++i) {
        std::string answer = game.handle("goto " + views[i]);
        // The driver answers in JSON text, and a refusal is recognised by this exact spelling,
        // without spaces. The first refused view ends the sheet, and no file is written.
        if (answer.find("\"ok\":false") != std::string::npos) {
            err = views[i] + ": " + answer;
            break;
        }
        game.handle("frames 90");
        painter.draw(game.engine().drawList());
        // SDL may queue drawing commands; presenting carries them out, so that the surface holds
        // the finished picture before it is copied.
        SDL_RenderPresent(ren);
        // View 10 goes to column 2, row 1: x = 500, y = 411, with its picture starting at 411 + 36
        // = 447.
        int x = static_cast<int>(i % kColumns) * kCellW,
            y = static_cast<int>(i / kColumns) * (kCellH + kLabel);
        SDL_Rect dst{x, y + kLabel, kCellW, kCellH};
        SDL_BlitScaled(screen, nullptr, sheet, &dst);
        // Without a font the sheet is still made, just without names.
        if (SDL_Surface* label = font ? TTF_RenderUTF8_Blended(font, views[i].c_str(),
                                                               SDL_Color{255, 255, 255, 255})
                                      : nullptr) {
            SDL_Rect at{x + 8, y + (kLabel - label->h) / 2, label->w, label->h};
            SDL_BlitSurface(label, nullptr, sheet, &at);
            SDL_FreeSurface(label);
        }
    }
    // Success and failure both pass through here, so the sheet is freed either way.
    if (err.empty()) err = bm::desktop::writePng(sheet, file);
    SDL_FreeSurface(sheet);
    return err;
}

void usage(std::ostream& out) {
    out << "usage: brackenmoor-shot [--content DIR] [--data DIR] [--settings FILE] [--scale K]\n"
           "  Reads driver commands one a line on standard input; `shot FILE.png` writes the "
           "screen\n"
           "  (1000 x 1500 times K, default 1) as a PNG and answers the count of shapes drawn and\n"
           "  the names of pictures drawn as stand-ins (not defined in the content). Without "
           "--data the store is a fresh\n"
           "  temporary directory. `shot FILE.png --cvd protan|deutan|tritan` draws it as seen "
           "with\n"
           "  that colour vision. `sheet FILE.png VIEW ...` draws the views into one contact "
           "sheet.\n";
}
} // namespace

// Reads one command a line until the input ends or the game asks to quit, answering each on
// standard output; complaints about starting go to standard error. Exit status: 1 when the game
// cannot be opened or a picture could not be written, 2 for a bad scale, 3 without a drawing
// surface, 4 without fonts or SDL.
int main(int argc, char** argv) {
    auto args = bm::native::parseCommandLine(
        argc, argv, {{"--content"}, {"--data"}, {"--settings"}, {"--scale"}});
    if (auto done = bm::native::answerCommonOptions(args, "brackenmoor-shot", BM_VERSION, usage))
        return *done;
    std::string contentDir = args->value("--content").value_or(BM_CONTENT_DIR);
    std::string dataDir = args->value("--data").value_or("");
    std::optional<std::string> settingsFile = args->value("--settings");
    // atof gives 0 for text that is no number, which the check below turns down. The check is
    // written as a negated range so that NaN fails it too. Exactly 4 is accepted.
    double scale = std::atof(args->value("--scale").value_or("1").c_str());
    if (!(scale > 0.1 && scale <= 4)) {
        std::cerr << "brackenmoor-shot: --scale must lie between 0.1 and 4\n";
        return 2;
    }
    std::error_code ec;
    // Stays empty when --data is given. The removal at the end depends on that: it must delete
    // only a directory chosen here, never the user's own.
    std::filesystem::path tempData;
    if (dataDir.empty()) {
        tempData = std::filesystem::temp_directory_path(ec) /
                   ("brackenmoor-shot-" + std::to_string(::getpid()));
        // Process numbers are reused, so a directory left under the same name is cleared to start
        // with a fresh store.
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
    // SDL_Init(0) starts no video subsystem, which is why no display is needed.
    if (fonts.text.empty() || SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::cerr << "brackenmoor-shot: no font with Japanese characters, or SDL would not start\n";
        return 4;
    }
    // Adding 0.5 rounds to the nearest pixel: a scale of 1.5 gives 1500 x 2250.
    int w = static_cast<int>(bm::kScreenW * scale + 0.5),
        h = static_cast<int>(bm::kScreenH * scale + 0.5);
    // seeWith() takes this pixel format for granted, so the two must change together.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* ren = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!ren) {
        std::cerr << "brackenmoor-shot: cannot draw into memory (" << SDL_GetError() << ")\n";
        return 3;
    }
    int status = 0;
    {
        // The inner block ends the painter's life before the renderer and SDL_ttf are shut down
        // below; its destructor still needs both for its textures and fonts.
        bm::desktop::SdlRenderer painter(ren, fonts);
        TTF_Font* labelFont = TTF_OpenFont(fonts.text.c_str(), 24);
        std::string line;
        for (bm::protocol::LineRead r;
             (r = bm::protocol::readCommandLine(std::cin, line)) != bm::protocol::LineRead::End;) {
            // An overlong line gets an answer like any other, so replies stay in step with
            // commands.
            if (r == bm::protocol::LineRead::TooLong) {
                std::cout << bm::protocol::tooLongAnswer() << '\n' << std::flush;
                continue;
            }
            // The rest of the line is the file name, so it may contain spaces. A bare "shot" does
            // not match and goes to the driver.
            if (line.rfind("shot ", 0) == 0) {
                std::string file = line.substr(5);
                // "shot FILE.png --cvd deutan": the picture as seen with that colour vision.
                std::optional<bm::ColourVision> cvd;
                // The last " --cvd " counts, and it is 7 characters long: in "a.png --cvd deutan"
                // it is found at 5, the name of the vision starts at 12 and the file is the first
                // 5 characters.
                if (auto at = file.rfind(" --cvd "); at != std::string::npos) {
                    cvd = bm::colourVisionNamed(file.substr(at + 7));
                    // An unknown name is answered before drawing, so no file is written and the
                    // exit status does not change.
                    if (!cvd) {
                        std::cout << R"({"ok":false,"error":"shot: --cvd takes protan, deutan or tritan"})"
                                  << '\n'
                                  << std::flush;
                        continue;
                    }
                    file = file.substr(0, at);
                }
                const bm::DrawList& list = (*headless)->engine().drawList();
                painter.draw(list);
                SDL_RenderPresent(ren);
                // Recolours the surface in place, after drawing is done. The next command that
                // draws starts by clearing everything, so the change does not carry over.
                if (cvd) seeWith(*cvd, surface);
                std::string err = bm::desktop::writePng(surface, file);
                // How much of the screen is drawn from pictures, and what is still a stand-in.
                int shapes = 0;
                bm::json placeholders = bm::json::array();
                // Images with a picture name are listed, once for each time they occur; images
                // without one are in neither result. Everything else counts as a shape, texts and
                // input fields included.
                for (const bm::DrawItem& d : list.items) {
                    if (d.kind == bm::DrawItem::Kind::Image && d.picture.count > 0)
                        placeholders.push_back(std::string(list.picture(d)));
                    else if (d.kind != bm::DrawItem::Kind::Image)
                        ++shapes;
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
                // One failed picture makes the exit status 1 even if later ones succeed, but the
                // loop goes on.
                if (!err.empty()) status = 1;
                continue;
            }
            if (line.rfind("sheet ", 0) == 0) {
                // Unlike "shot", this splits on white space, so neither the file name nor a view
                // may contain any.
                std::istringstream words(line.substr(6));
                std::string file, v;
                std::vector<std::string> views;
                words >> file;
                while (words >> v) views.push_back(v);
                // No views also covers a missing file name, since the first word is taken as the
                // file.
                std::string err = views.empty() ? "sheet: expected FILE.png VIEW ..."
                                                : contactSheet(**headless, painter, ren, surface,
                                                               labelFont, views, file);
                bm::json answer = bm::json::object();
                answer["ok"] = err.empty();
                if (err.empty()) {
                    answer["file"] = file;
                    answer["views"] = views.size();
                } else {
                    answer["error"] = err;
                }
                std::cout << answer.dump() << '\n' << std::flush;
                if (!err.empty()) status = 1;
                continue;
            }
            // All other commands go to the game's driver. Flushing after each answer lets a
            // program at the other end of a pipe wait for it before sending the next line.
            std::cout << (*headless)->handle(line) << '\n' << std::flush;
            // Checked after the answer is written, so the quitting command is answered too.
            if ((*headless)->quitRequested()) break;
        }
        if (labelFont) TTF_CloseFont(labelFont);
    }
    game->store->flush();
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    if (!tempData.empty()) std::filesystem::remove_all(tempData, ec);
    return status;
}
