// The floor of the desktop window's memory: an SDL window with a renderer, the game's text font
// open and one line drawn, and the sound device open as the game opens it, and nothing else.
// It runs for the given seconds (8 by default) so that its peak memory can be read beside the
// game's (tools/benchmarks/process_figures.sh).
#include "platform/desktop/FontFinder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 8;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "empty-window: SDL did not start (%s)\n", SDL_GetError());
        return 3;
    }
    bm::desktop::Fonts fonts = bm::desktop::findFonts();
    TTF_Font* font = fonts.text.empty() ? nullptr : TTF_OpenFont(fonts.text.c_str(), 40);
    if (!font) {
        std::fprintf(stderr, "empty-window: no font with Japanese characters\n");
        return 4;
    }
    bool sound = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                 Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
    // The game's own first size: 85 % of the screen's height, two thirds as wide.
    SDL_DisplayMode dm;
    int winH = 900;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0)
        winH = dm.h * 85 / 100 < 480 ? 480 : dm.h * 85 / 100;
    SDL_Window* win = SDL_CreateWindow("Empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       winH * 2 / 3, winH,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(
                                  win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                            : nullptr;
    if (win && !ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) {
        std::fprintf(stderr, "empty-window: no window (%s)\n", SDL_GetError());
        return 3;
    }
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "ブラッケンムーア",
                                               SDL_Color{255, 255, 255, 255});
    SDL_Texture* tex = line ? SDL_CreateTextureFromSurface(ren, line) : nullptr;
    Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds * 1000);
    for (bool quit = false; !quit && SDL_GetTicks() < end;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_RenderClear(ren);
        if (tex) {
            SDL_Rect r{20, 20, line->w, line->h};
            SDL_RenderCopy(ren, tex, nullptr, &r);
        }
        SDL_RenderPresent(ren);
        SDL_Delay(16);
    }
    if (tex) SDL_DestroyTexture(tex);
    if (line) SDL_FreeSurface(line);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    if (sound) Mix_CloseAudio();
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
