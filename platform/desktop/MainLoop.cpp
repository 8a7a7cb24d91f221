/*
 * Runs the game until the event pump clears running. Each round pumps the events, advances the
 * engine by the time passed, calls afterStep, then sets the cursor and draws if there is a reason
 * to. The sleeping is done in pumpEvents, so the loop itself has no delay. One SdlRenderer both
 * draws and turns window positions into screen positions, for the pump as well as for the cursor.
 */
#include "platform/desktop/MainLoop.h"

#include "engine/runtime/engine.h"
#include "game/controls/KeyControls.h"
#include "platform/desktop/EventPump.h"
#include "platform/desktop/SdlRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bm::desktop {

namespace {

void saveScreenshot(SDL_Renderer* r, const char* path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    // Written aside and renamed, so that a reader never sees half a picture.
    std::string tmp = std::string(path) + ".part";
    // The rename happens only when reading and saving both succeed; otherwise an earlier picture
    // stays as it was.
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
        SDL_SaveBMP(s, tmp.c_str()) == 0)
        std::rename(tmp.c_str(), path);
    SDL_FreeSurface(s);
}

} // namespace

void runMainLoop(Engine& engine, const DesktopWindow& window, const Fonts& fonts, bool fullscreen,
                 const std::function<void()>& afterStep) {
    SDL_Renderer* ren = window.renderer;
    SdlRenderer painter(ren, fonts);
    // A hand over what a click reaches, the arrow elsewhere.
    SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    bool handShown = false;
    const char* shot = std::getenv("BM_SCREENSHOT");
    std::uint64_t seen = 0;
    PumpState st;
    st.fullscreen = fullscreen;
    Uint64 last = SDL_GetTicks64();
    while (st.running) {
        pumpEvents(engine, window.window, painter, st);
        Uint64 now = SDL_GetTicks64();
        double dt = (now - last) / 1000.0;
        last = now;
        // A stall of 2 s during an animation advances it by 0.1 s only. With nothing moving, dt
        // stays whole, since the pump may have slept until a scheduled step and a shortened time
        // would not reach it.
        if (engine.animating()) dt = std::min(dt, 0.1); // steady frames stay small
        engine.frame(dt);
        afterStep();
        bool changed = engine.drawListChanged(seen);
        // The position is -1 until the mouse first moves. A changed picture also calls for the
        // test, because a control can come or go under a pointer at rest.
        if (st.pointerX >= 0 && (changed || st.pointerMoved)) {
            double x, y;
            bool over = painter.toScreen(st.pointerX, st.pointerY, x, y) &&
                        bm::game::clickable(engine, x, y);
            // The cursor is set only when the answer changes, not on each motion.
            if (over != handShown && arrow && hand) SDL_SetCursor(over ? hand : arrow);
            handShown = over;
            st.pointerMoved = false;
        }
        // redraw starts true, so the first round draws even if the list reports no change.
        if (changed || st.redraw) {
            painter.draw(engine.drawList());
            // Must come before the present, after which SDL no longer guarantees what the back
            // buffer holds.
            if (shot) saveScreenshot(ren, shot);
            SDL_RenderPresent(ren);
            st.redraw = false;
        }
    }
    if (hand) SDL_FreeCursor(hand);
    if (arrow) SDL_FreeCursor(arrow);
}

} // namespace bm::desktop
