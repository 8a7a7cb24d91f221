/*
 * Forwards sound calls from game classes to the board of the current scene. The board is looked up
 * anew at each call, so callers need only the engine and hold no board pointer.
 */
#include "game/sound/SoundCalls.h"

#include "engine/runtime/engine.h"
#include "game/sound/AUDIO.h"
#include "game/sound/Audiotitle.h"

namespace bm::game::sound {

namespace {
// f runs at once, inside the null check, and gets a reference it should not keep.
template <class F> void withBoard(Engine& e, F f) {
    if (auto* a = e.instance<AUDIO>()) f(*a);
}
} // namespace

void effect(Engine& e, int n) {
    withBoard(e, [n](AUDIO& a) { a.effect(n); });
}
void StopClick(Engine& e) {
    withBoard(e, [](AUDIO& a) { a.StopClick(); });
}
void charSEstart(Engine& e) {
    withBoard(e, [](AUDIO& a) { a.charSEstart(); });
}
void charSEstop(Engine& e) {
    withBoard(e, [](AUDIO& a) { a.charSEstop(); });
}
void bgmpStop(Engine& e) {
    withBoard(e, [](AUDIO& a) { a.bgmpStop(); });
}
void bgmplay2(Engine& e) {
    withBoard(e, [](AUDIO& a) { a.bgmplay2(); });
}
void bgmplay2Change(Engine& e) {
    withBoard(e, [](AUDIO& a) { a.bgmplay2Change(); });
}
void VolumeChange1(Engine& e) {
    withBoard(e, [](AUDIO& a) { a.VolumeChange1(); });
}
void VolumeChange2(Engine& e) {
    withBoard(e, [](AUDIO& a) { a.VolumeChange2(); });
}

// Looks for Audiotitle, not AUDIO, so withBoard cannot serve here; numbers outside 1 to 6 are
// dropped by the board.
void titleEffect(Engine& e, int n) {
    if (auto* a = e.instance<Audiotitle>()) a->effect(n);
}

} // namespace bm::game::sound
