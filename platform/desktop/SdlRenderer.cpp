/*
 * Scales a draw list from the reference screen to the window's pixels and paints it item by item.
 * Each draw() starts with layout(), which sets the scale and offsets the other methods read, then
 * paints the backdrop and clips to the screen's rectangle. Shapes become triangles in reference
 * units and are scaled last, in fillTriangles(). Texts are wrapped with the help of measure(),
 * rendered by text() and kept as textures until the output size changes or the cache is cleared.
 * toScreen() runs the same mapping backwards for points of the window, so it follows the last
 * layout.
 */
#include "platform/desktop/SdlRenderer.h"


#include "engine/render/line_breaks.h"
#include "engine/render/tessellate.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bm::desktop {

// The textures belong to the SDL renderer and the fonts to SDL_ttf, so this object has to go
// before SDL_DestroyRenderer and TTF_Quit.
SdlRenderer::~SdlRenderer() {
    clearTextCache();
    for (auto& [k, f] : fontCache_) TTF_CloseFont(f);
}

void SdlRenderer::clearTextCache() {
    for (auto& [k, t] : textCache_) SDL_DestroyTexture(t.tex);
    textCache_.clear();
}

void SdlRenderer::layout() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    if (w != outW_ || h != outH_) clearTextCache(); // texts are rendered at pixel size
    outW_ = w;
    outH_ = h;
    // The smaller ratio makes the whole screen fit, and the rest is split evenly into bars. An
    // output of 2000 x 1500 gives min(2, 1) = 1, so ox_ is (2000 - 1000) / 2 = 500 and oy_ is 0.
    scale_ = std::min(w / kScreenW, h / kScreenH);
    ox_ = (w - kScreenW * scale_) / 2;
    oy_ = (h - kScreenH * scale_) / 2;
}

bool SdlRenderer::toScreen(int wx, int wy, double& x, double& y) const {
    // Window coordinates may differ from pixels on high-density displays.
    SDL_Window* win = SDL_RenderGetWindow(r_);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(win, &ww, &wh);
    // Window units become pixels first, then the bars are taken off. With a 1000-wide window on
    // 2000 pixels, scale 1 and ox_ 500, wx 600 is pixel 1200 and x is 700. x and y are written
    // even when the point lies on a bar and the result is false.
    double px = wx * (static_cast<double>(outW_) / ww), py = wy * (static_cast<double>(outH_) / wh);
    x = (px - ox_) / scale_;
    y = (py - oy_) / scale_;
    return x >= 0 && y >= 0 && x <= kScreenW && y <= kScreenH;
}

TTF_Font* SdlRenderer::font(const std::string& file, int px) {
    auto key = std::make_pair(file, px);
    auto it = fontCache_.find(key);
    if (it != fontCache_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    // A font that failed to open is stored as null too, so the file is not tried again on each
    // call; callers have to check for null.
    fontCache_[key] = f;
    return f;
}

namespace {
// Splits UTF-8 text into runs of emoji and of other characters.
bool isEmoji(char32_t c) { return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF); }

// Decodes one character at a time and starts a new run whenever the emoji flag changes, so that
// each run can be drawn with a single font. The runs joined together give back the input bytes.
std::vector<std::pair<bool, std::string>> runs(const std::string& s) {
    std::vector<std::pair<bool, std::string>> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // A sequence cut off at the end of the string is shortened to the bytes left, which keeps
        // the reads below inside the string.
        n = std::min(n, s.size() - i);
        char32_t c = b;
        if (n == 2) c = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
        if (n == 3) c = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        if (n == 4)
            c = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                (s[i + 3] & 0x3F);
        // U+FE0F, the emoji variation selector, stays with the emoji before it. "A", U+2600,
        // U+FE0F, "B" thus gives three runs: "A", the two code points together, and "B".
        bool e = isEmoji(c) || (c == 0xFE0F && !out.empty() && out.back().first);
        if (out.empty() || out.back().first != e) out.push_back({e, ""});
        out.back().second.append(s, i, n);
        i += n;
    }
    return out;
}
} // namespace

// Width of one line in output pixels, used to decide where labels wrap. It has to agree with what
// text() draws, so emoji are scaled by the same rule there and here; changing one alone would make
// lines wrap too early or too late.
int SdlRenderer::measure(const std::string& s, int px) {
    TTF_Font* main = font(fonts_.text, px);
    if (!main) return 0;
    int total = 0;
    for (auto& [emoji, run] : runs(s)) {
        TTF_Font* f = emoji && !fonts_.emoji.empty() ? font(fonts_.emoji, px) : main;
        int w = 0, h = 0;
        // An emoji run is measured as if scaled to the text font's line skip: a glyph 136 x 128
        // beside a line skip of 32 counts as 136 * 32 / 128 = 34 wide.
        if (f && TTF_SizeUTF8(f, run.c_str(), &w, &h) == 0)
            total += f == main || h <= 0 ? w : w * TTF_FontLineSkip(main) / h;
    }
    return total;
}

// Renders a block of lines into one texture, or returns the cached one. The texture stays owned by
// textCache_, so callers must not destroy it. Without a text font the result has a null texture
// and is not cached.
SdlRenderer::Text SdlRenderer::text(const std::vector<std::string>& lines, int px, SDL_Color c,
                                    int align) {
    Uint32 rgba = (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
    std::string joined;
    // Ending each line with a newline keeps the split in the key: "ab" on one line and "a", "b" on
    // two are different blocks.
    for (auto& l : lines) joined += l + '\n';
    auto key = std::make_tuple(joined, px, rgba, align);
    auto it = textCache_.find(key);
    if (it != textCache_.end()) return it->second;
    Text t;
    TTF_Font* main = font(fonts_.text, px);
    if (!main) return t;
    const int lineH = std::max(1, static_cast<int>(std::lround(kLineHeight * px)));
    // Each line mixes runs of the text font and the emoji font.
    std::vector<SDL_Surface*> surfaces;
    for (const std::string& line : lines) {
        std::vector<SDL_Surface*> parts;
        int w = 0, h = TTF_FontLineSkip(main);
        for (auto& [emoji, run] : runs(line)) {
            TTF_Font* f = emoji && !fonts_.emoji.empty() ? font(fonts_.emoji, px) : main;
            if (!f) f = main;
            SDL_Surface* part = TTF_RenderUTF8_Blended(f, run.c_str(), c);
            if (!part) continue;
            if (f != main && part->h != h) {
                // Bitmap emoji come at their own size: scale to the line.
                SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(
                    0, part->w * h / std::max(1, part->h), h, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_BlitScaled(part, nullptr, scaled, nullptr);
                SDL_FreeSurface(part);
                part = scaled;
            }
            w += part->w;
            parts.push_back(part);
        }
        // An empty line has no parts but still gets a transparent surface one pixel wide and a
        // full line high, so blank lines keep their space.
        SDL_Surface* ls = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), lineH, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(ls, nullptr, SDL_MapRGBA(ls->format, 0, 0, 0, 0));
        int x = 0;
        for (SDL_Surface* p : parts) {
            // Pixels are copied with their alpha instead of blended. Blending onto the transparent
            // surface would multiply the colour by alpha here and again when the texture is drawn,
            // darkening the edges of the glyphs.
            SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, (lineH - p->h) / 2, p->w, p->h};
            SDL_BlitSurface(p, nullptr, ls, &dst);
            x += p->w;
            SDL_FreeSurface(p);
        }
        surfaces.push_back(ls);
    }
    int w = 0;
    for (auto* l : surfaces) w = std::max(w, l->w);
    int h = lineH * static_cast<int>(surfaces.size());
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 0, 0, 0, 0));
    int y = 0;
    for (auto* l : surfaces) {
        SDL_SetSurfaceBlendMode(l, SDL_BLENDMODE_NONE);
        // Lines of a block keep the text's alignment (-1 left, 0 centre, 1 right).
        int x = align < 0 ? 0 : align > 0 ? w - l->w : (w - l->w) / 2;
        SDL_Rect dst{x, y, l->w, l->h};
        SDL_BlitSurface(l, nullptr, all, &dst);
        y += lineH;
        SDL_FreeSurface(l);
    }
    t.tex = SDL_CreateTextureFromSurface(r_, all);
    t.w = all->w;
    t.h = all->h;
    SDL_FreeSurface(all);
    // Stored after the texture is made, so later frames with the same lines, size, colour and
    // alignment skip all of the work above.
    textCache_[key] = t;
    return t;
}

void SdlRenderer::drawText(const DrawList& list, const DrawItem& d) {
    auto ch = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    // The colour is opaque on purpose: opacity is applied to the finished texture below, so a
    // fading text reuses one cache entry instead of rendering a new one for each alpha value.
    SDL_Color c{ch(d.color.r), ch(d.color.g), ch(d.color.b), 255};
    // An empty input field shows its placeholder in grey.
    if (d.kind == DrawItem::Kind::Input && d.text.count == 0) c = SDL_Color{136, 136, 136, 255};
    // Never below 6 pixels, however small the window gets.
    int px = std::max(6, static_cast<int>(std::lround(d.size * scale_)));
    int align = d.align == TextAlign::Left ? -1 : d.align == TextAlign::Right ? 1 : 0;
    double bx = ox_ + d.x * scale_, by = oy_ + d.y * scale_, bw = d.w * scale_, bh = d.h * scale_;
    // A label wraps at its break points and keeps its size; a picture's text is one line
    // shrunk to its box.
    std::vector<std::string> lines = d.fit ? std::vector<std::string>{std::string(list.shownText(d))}
                                           : wrapLines(list.shownText(d), list.breaksOf(d), bw,
                                                       [&](const std::string& s) {
                                                           // This width and bw are both in output pixels, so
                                                           // the breaks match the size the text is drawn at.
                                                           return measure(s, px);
                                                       });
    Text t = text(lines, px, c, align);
    if (!t.tex) return;
    SDL_SetTextureAlphaMod(t.tex, ch(d.color.a * d.opacity));
    // Only shrinks, never enlarges: a text 400 wide in a box of 200 gets k = 0.5, applied to its
    // height as well to keep the proportions. A label keeps k = 1.
    double k = d.fit && t.w > bw && bw > 0 ? bw / t.w : 1.0;
    double w = t.w * k, h = t.h * k;
    // This places the whole block in its box; text() has already aligned the lines within the
    // block. Vertically the block is centred, so one that is too tall sticks out equally above and
    // below.
    double x = align < 0 ? bx : align > 0 ? bx + bw - w : bx + (bw - w) / 2;
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(by + (bh - h) / 2),
                  static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(r_, t.tex, nullptr, &dst);
}

// Takes x, y pairs in reference units, three pairs to a triangle, and maps them to pixels: 12
// floats make 6 vertices, or two triangles. Fewer than three points, or a fully transparent
// colour, draw nothing.
void SdlRenderer::fillTriangles(const std::vector<float>& tri, SDL_Color c) {
    if (tri.size() < 6 || c.a == 0) return;
    std::vector<SDL_Vertex> v(tri.size() / 2);
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i].position = SDL_FPoint{static_cast<float>(ox_ + tri[2 * i] * scale_),
                                   static_cast<float>(oy_ + tri[2 * i + 1] * scale_)};
        v[i].color = c;
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Shapes of vector pictures, as triangles: a fan for rects and ellipses (convex), ear
// clipping for polygons, quads with round joints for outlines and lines.
void SdlRenderer::drawShape(const DrawList& list, const DrawItem& d) {
    auto ch = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    auto px = static_cast<float>(scale_);
    std::vector<float> outline;
    // The outline stays in reference units, shared by the fill and the stroke; px only tells the
    // helpers how many pixels one unit covers.
    if (d.kind == DrawItem::Kind::Rect)
        outline = roundRectPoints(float(d.x), float(d.y), float(d.w), float(d.h), float(d.radius),
                                  px);
    else if (d.kind == DrawItem::Kind::Ellipse)
        outline = ellipsePoints(float(d.x), float(d.y), float(d.w), float(d.h), px);
    else
        outline.assign(list.pointsOf(d).begin(), list.pointsOf(d).end());
    if (d.color.a > 0 && d.kind != DrawItem::Kind::Polyline) {
        SDL_Color c{ch(d.color.r), ch(d.color.g), ch(d.color.b), ch(d.color.a * d.opacity)};
        std::vector<float> tri;
        if (d.kind == DrawItem::Kind::Polygon) {
            tri = fillPolygon(outline);
        } else {
            // Each triangle joins the first point to the next two. Four points (8 floats) give i =
            // 2 and i = 4: points 0, 1, 2 and points 0, 2, 3. This works only because these
            // outlines are convex.
            for (std::size_t i = 2; i + 3 < outline.size(); i += 2)
                tri.insert(tri.end(), {outline[0], outline[1], outline[i], outline[i + 1],
                                       outline[i + 2], outline[i + 3]});
        }
        fillTriangles(tri, c);
    }
    // Drawn after the fill, so that the inner half of the outline is not covered by it.
    if (d.stroke.a > 0 && d.strokeWidth > 0) {
        SDL_Color c{ch(d.stroke.r), ch(d.stroke.g), ch(d.stroke.b), ch(d.stroke.a * d.opacity)};
        // At least one pixel wide, so that thin outlines never vanish at small window sizes.
        float width = std::max(static_cast<float>(d.strokeWidth), 1.0f / px);
        fillTriangles(strokeLine(outline, width, d.kind != DrawItem::Kind::Polyline), c);
    }
}

void SdlRenderer::drawBackdrop(const SDL_Rect& screen) {
    SDL_RenderSetClipRect(r_, nullptr);
    // The side bars: the restaurant's red with a gold lattice, as the web page shows them.
    SDL_SetRenderDrawColor(r_, 0x4a, 0x10, 0x10, 255);
    SDL_RenderClear(r_);
    if (screen.x > 0 || screen.y > 0) {
        SDL_SetRenderDrawColor(r_, 217, 164, 65, 72);
        const int step = std::max(20, static_cast<int>(39 * outH_ / 900.0)),
                  line = std::max(2, step / 13);
        // Each line moves outH_ pixels sideways on its way down, so the first ones start that far
        // left of the window; otherwise the left corner would stay empty.
        for (int k = -outH_; k < outW_ + outH_; k += step) {
            for (int t = 0; t < line; ++t) {
                SDL_RenderDrawLine(r_, k + t, 0, k + t + outH_, outH_);
                SDL_RenderDrawLine(r_, k + t, outH_, k + t + outH_, 0);
            }
        }
    }
    // The lattice runs across the whole window, so the game's rectangle is painted over it last.
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderFillRect(r_, &screen);
}

void SdlRenderer::draw(const DrawList& list) {
    layout();
    // Needed for alpha to count in the fills and lines below, the backdrop's lattice included.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_Rect screen{static_cast<int>(ox_), static_cast<int>(oy_),
                    static_cast<int>(kScreenW * scale_ + 0.5),
                    static_cast<int>(kScreenH * scale_ + 0.5)};
    drawBackdrop(screen);
    // Items reaching past the reference screen are cut here instead of painting over the bars. The
    // clip is set after the backdrop, which has to reach the whole window.
    SDL_RenderSetClipRect(r_, &screen);
    auto ch = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    // List order is paint order: later items cover earlier ones.
    for (const DrawItem& d : list.items) {
        if (d.kind == DrawItem::Kind::Rect || d.kind == DrawItem::Kind::Ellipse ||
            d.kind == DrawItem::Kind::Polygon || d.kind == DrawItem::Kind::Polyline) {
            drawShape(list, d);
        } else if (d.kind == DrawItem::Kind::Image) {
            SDL_FRect rc{static_cast<float>(ox_ + d.x * scale_),
                         static_cast<float>(oy_ + d.y * scale_), static_cast<float>(d.w * scale_),
                         static_cast<float>(d.h * scale_)};
            Uint8 a = ch(d.color.a * d.opacity);
            SDL_SetRenderDrawColor(r_, ch(d.color.r), ch(d.color.g), ch(d.color.b), a);
            SDL_RenderFillRectF(r_, &rc);
            if (d.picture.count > 0 && a > 0) {
                // A named picture without its drawing yet: a darker outline marks its place.
                SDL_SetRenderDrawColor(r_, ch(d.color.r * 0.6), ch(d.color.g * 0.6),
                                       ch(d.color.b * 0.6), a);
                SDL_RenderDrawRectF(r_, &rc);
            }
        } else {
            // The white box comes before the check for empty text, so a field with nothing to show
            // is still visible.
            if (d.kind == DrawItem::Kind::Input) {
                SDL_FRect rc{static_cast<float>(ox_ + d.x * scale_),
                             static_cast<float>(oy_ + d.y * scale_),
                             static_cast<float>(d.w * scale_), static_cast<float>(d.h * scale_)};
                SDL_SetRenderDrawColor(r_, 255, 255, 255, ch(d.opacity));
                SDL_RenderFillRectF(r_, &rc);
            }
            if (list.shownText(d).empty()) continue;
            if (d.kind == DrawItem::Kind::Input) {
                // A field's text keeps off its edges, as the page draws it.
                DrawItem inset = d;
                // The margin is 0.3 of the text size on each side, hence 0.6 off the width: size
                // 40 moves the text 12 to the right and narrows it by 24.
                inset.x += d.size * 0.3f;
                inset.w -= d.size * 0.6f;
                drawText(list, inset);
            } else {
                drawText(list, d);
            }
        }
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

} // namespace bm::desktop
