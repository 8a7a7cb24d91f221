#pragma once
// Draws the engine's draw list into an SDL window: the 1000 x 1500 screen letterboxed into
// the window at its real pixel size, texts through SDL2_ttf.
#include "engine/render/draw_list.h"
#include "platform/desktop/FontFinder.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace bm::desktop {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, Fonts fonts) : r_(renderer), fonts_(std::move(fonts)) {}
    ~SdlRenderer();
    void draw(const DrawList& list);
    // A point of the window (in window coordinates) on the reference screen; false outside.
    bool toScreen(int wx, int wy, double& x, double& y) const;
    void clearTextCache();

private:
    struct Text {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };
    void layout();
    // Clears the window: the screen's rectangle black, the bars beside it a backdrop.
    void drawBackdrop(const SDL_Rect& screen);
    TTF_Font* font(const std::string& file, int px);
    // The lines drawn one under another, each line kLineHeight * px high.
    Text text(const std::vector<std::string>& lines, int px, SDL_Color c, int align);
    int measure(const std::string& s, int px);
    void drawText(const DrawList& list, const DrawItem& d);
    void drawShape(const DrawList& list, const DrawItem& d);
    void fillTriangles(const std::vector<float>& tri, SDL_Color c);
    SDL_Renderer* r_;
    Fonts fonts_;
    double scale_ = 1, ox_ = 0, oy_ = 0;
    int outW_ = 0, outH_ = 0;
    std::map<std::pair<std::string, int>, TTF_Font*> fontCache_;
    std::map<std::tuple<std::string, int, Uint32, int>, Text> textCache_;
};

} // namespace bm::desktop
