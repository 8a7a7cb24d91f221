/*
 * Waits for window events and turns them into calls on the engine, leaving in PumpState what the
 * main loop must act on. Only the first event is waited for, as long as the engine's state allows;
 * the others are then taken without waiting. Clicks and touches go through painter.toScreen to
 * tap, keys through keyName to pressKey.
 */
#include "platform/desktop/EventPump.h"

#include "engine/runtime/engine.h"
#include "game/controls/KeyControls.h"

#include <cmath>

namespace bm::desktop {

std::string keyName(const SDL_Keysym& k) {
    // Keys held with Ctrl, Alt or the system key give no name, so Ctrl+M does not act as m. Shift
    // does not matter.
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
    if (k.sym >= SDLK_1 && k.sym <= SDLK_8)
        return std::string(1, static_cast<char>('1' + (k.sym - SDLK_1)));
    // The keypad digits have their own range of codes; keypad 3 is two past SDLK_KP_1 and gives
    // '1' + 2, which is "3".
    if (k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_8)
        return std::string(1, static_cast<char>('1' + (k.sym - SDLK_KP_1)));
    return "";
}

void pumpEvents(Engine& engine, SDL_Window* win, const SdlRenderer& painter, PumpState& st) {
    SDL_Event ev;
    bool got;
    if (engine.animating()) {
        // While something moves, the wait is at most 16 ms, about one frame at 60 a second.
        got = SDL_WaitEventTimeout(&ev, 16);
    } else {
        double due = engine.nextDueIn();
        // A negative due means no limit to the wait. Otherwise the time is rounded up and one
        // millisecond added, so that the wake-up does not fall short of the step: 0.0123 s becomes
        // 13 and then 14 ms.
        got = due < 0 ? SDL_WaitEvent(&ev)
                      : SDL_WaitEventTimeout(&ev, static_cast<int>(std::ceil(due * 1000)) + 1);
    }
    // After a timeout there is no event, so the loop is skipped and the caller goes on to its
    // frame.
    while (got) {
        switch (ev.type) {
        case SDL_QUIT: st.running = false; break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_EXPOSED)
                st.redraw = true;
            // A minimised window is the app in the background; restored, in the foreground.
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.setAppForeground(false);
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED) engine.setAppForeground(true);
            break;
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; without this test one touch could tap
            // here and again under SDL_FINGERUP.
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                double x, y;
                if (painter.toScreen(ev.button.x, ev.button.y, x, y)) engine.tap(x, y);
            }
            break;
        case SDL_FINGERUP: {
            int ww, wh;
            SDL_GetWindowSize(win, &ww, &wh);
            double x, y;
            // Finger positions are fractions of the window, so 0.5 in a window 600 wide becomes
            // 300. Nothing is tapped when toScreen returns false.
            if (painter.toScreen(static_cast<int>(ev.tfinger.x * ww),
                                 static_cast<int>(ev.tfinger.y * wh), x, y))
                engine.tap(x, y);
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) {
                // Later motions overwrite earlier ones, so the main loop sees only the last
                // position of the batch.
                st.pointerX = ev.motion.x;
                st.pointerY = ev.motion.y;
                st.pointerMoved = true;
            }
            break;
        case SDL_KEYDOWN:
            if (ev.key.keysym.sym == SDLK_F11) {
                st.fullscreen = !st.fullscreen;
                SDL_SetWindowFullscreen(win, st.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            } else if (ev.key.repeat == 0 && !SDL_IsTextInputActive()) {
                // Each key taps the control it stands for (game/controls/KeyControls.h).
                if (std::string k = keyName(ev.key.keysym); !k.empty())
                    bm::game::pressKey(engine, k);
            }
            break;
        default: break;
        }
        got = SDL_PollEvent(&ev);
    }
}

} // namespace bm::desktop
