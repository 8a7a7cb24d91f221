/*
 * Plays the title scene's effects as one-shots on the object's own sound channel. bind ties each
 * number to a named operation and to a scene value that readSound stores, so effect finds its clip
 * by number alone.
 */
#include "game/sound/Audiotitle.h"

#include "engine/runtime/engine.h"
#include "game/sound/AUDIO.h"

namespace bm::game {

void Audiotitle::start() {}

void Audiotitle::effect(int n) {
    // The range check guards the index below: n = 6 reads sound[5], while 0 and 7 return silently.
    if (n < 1 || n > kEffects || !object().sound) return;
    const std::string& clip = sound[static_cast<std::size_t>(n - 1)];
    // Effects 1 to 4 play at scale 1.0, 5 and 6 at 0.3.
    double scale = n >= 5 ? 0.3 : 1.0;
    engine().audio().playOneShot(object().sound->channel, clip, engine().clip(clip), scale,
                                 object().sound->volume);
}

void Audiotitle::StopClick() {
    if (object().sound) engine().audio().stop(object().sound->channel);
}

Status Audiotitle::readSound(std::size_t i, const json& v, LoadContext& ctx) {
    return readClipName(v, ctx, sound[i]);
}

void Audiotitle::bind(ClassBuilder<Audiotitle>& b) {
    b.singleton();
    for (int n = 1; n <= Audiotitle::kEffects; ++n) {
        // The first operation has no digit, but its scene value does: "buttonclick" goes with
        // "sound1", "buttonclick2" with "sound2".
        b.op(n == 1 ? "buttonclick" : "buttonclick" + std::to_string(n), &Audiotitle::effect, n);
        auto i = static_cast<std::size_t>(n - 1);
        b.custom("sound" + std::to_string(n), &Audiotitle::readSound, &Audiotitle::soundName, i);
    }
    b.op<&Audiotitle::StopClick>();
}

} // namespace bm::game
