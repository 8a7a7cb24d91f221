/*
 * Plays the button effects, the character sound and two pieces of background music. Whether music
 * and effects are on is read from the scene: musichanteion and sehanteion count as on while they
 * are shown. Music is switched by showing or hiding its objects, while effects go straight to the
 * audio service on this object's channel. The second piece's volume is changed through
 * setBgm2Volume, which gives source and channel the same value.
 */
#include "game/sound/AUDIO.h"

#include "engine/runtime/engine.h"

#include <algorithm>

namespace bm::game {

void AUDIO::start() {
    charSEstop();
    hide(BGMObject2);
    audioSource_ = object().sound ? &object() : nullptr;
}

// Plays effect n, counted from 1, so its clip is at n - 1; numbers outside 1 to kEffects are
// ignored.
void AUDIO::effect(int n) {
    if (n < 1 || n > kEffects) return;
    if (!isShown(sehanteion)) return;
    SceneObject* src = audioSource_ ? audioSource_ : (object().sound ? &object() : nullptr);
    if (!src) return;
    const std::string& clip = sound[static_cast<std::size_t>(n - 1)];
    // Effect 8 plays at half scale; the source's own volume is passed separately.
    double scale = n == 8 ? 0.5 : 1.0;
    engine().audio().playOneShot(src->sound->channel, clip, engine().clip(clip), scale,
                                 src->sound->volume);
}

void AUDIO::bgmplay1() {
    if (isShown(musichanteion)) show(BGMObject);
}

void AUDIO::bgmplay2() {
    if (!isShown(musichanteion)) return;
    show(BGMObject2);
    setBgm2Volume(0.4);
}

void AUDIO::bgmplay2Change() { setBgm2Volume(0.4); }

double AUDIO::bgm2Volume() const { return bgm2 && bgm2->sound ? bgm2->sound->volume : 0; }

void AUDIO::setBgm2Volume(double v) {
    if (!bgm2 || !bgm2->sound) return;
    // A source's volume stays within 0 and 1, kept in single precision as sources keep it.
    float f = std::clamp(static_cast<float>(v), 0.0f, 1.0f);
    bgm2->sound->volume = f;
    engine().audio().setVolume(bgm2->sound->channel, f);
}

// From 0.4 the steps go 0.37, 0.34 and so on; the 13th gives 0.01, and the 14th would be -0.02 and
// is clamped to 0, about 1.3 s after the first. The next run sees 0 and ends the routine, as a
// missing source does.
void AUDIO::startFade() {
    // VolumeDown: lower by 0.03 every 0.1 s while above 0; the first lowering at once.
    startRoutine([this]() -> std::optional<double> {
        if (!bgm2 || !bgm2->sound || bgm2->sound->volume <= 0) return std::nullopt;
        setBgm2Volume(static_cast<float>(bgm2->sound->volume) - 0.03f);
        return 0.1;
    });
}

void AUDIO::VolumeChange1() { startFade(); }
void AUDIO::VolumeChange2() { startFade(); }

void AUDIO::bgmpStop() {
    hide(BGMObject2);
    hide(BGMObject);
}

void AUDIO::charSEstart() {
    if (charSE && charSE->sound)
        engine().audio().play(charSE->sound->channel, charSE->sound->clip,
                              engine().clip(charSE->sound->clip), charSE->sound->loop,
                              charSE->sound->volume);
}

void AUDIO::charSEstop() {
    if (charSE && charSE->sound) engine().audio().stop(charSE->sound->channel);
}

void AUDIO::StopClick() {
    if (object().sound) engine().audio().stop(object().sound->channel);
    audioSource_ = object().sound ? &object() : nullptr;
}

// The target is written only once the value is a string and names a known clip, so a failed read
// leaves the old name.
Status readClipName(const json& v, LoadContext& ctx, std::string& into) {
    auto s = asString(v);
    if (!s) return Error{"expected a sound clip name"};
    if (!ctx.hasClip(*s)) return Error{"no sound clip named '" + *s + "'"};
    into = *s;
    return {};
}

Status AUDIO::readSound(std::size_t i, const json& v, LoadContext& ctx) {
    return readClipName(v, ctx, sound[i]);
}

void AUDIO::bind(ClassBuilder<AUDIO>& b) {
    b.singleton();
    // Effect 1 is bound as buttonclick without a number, effect 2 as buttonclick2 and so on; each
    // passes its own n to effect.
    for (int n = 1; n <= AUDIO::kEffects; ++n)
        b.op(n == 1 ? "buttonclick" : "buttonclick" + std::to_string(n), &AUDIO::effect, n);
    b.op<&AUDIO::bgmplay1>()
        .op<&AUDIO::bgmplay2>()
        .op<&AUDIO::bgmplay2Change>()
        .op<&AUDIO::VolumeChange1>()
        .op<&AUDIO::VolumeChange2>()
        .op<&AUDIO::bgmpStop>()
        .op<&AUDIO::charSEstart>()
        .op<&AUDIO::charSEstop>()
        .op<&AUDIO::StopClick>();
    // Names count from 1 and entries from 0: sound1 fills entry 0, the clip that buttonclick
    // plays.
    for (std::size_t i = 0; i < static_cast<std::size_t>(AUDIO::kEffects); ++i)
        b.custom("sound" + std::to_string(i + 1), &AUDIO::readSound, &AUDIO::soundName, i);
    b.field<&AUDIO::soundtext>()
        .field<&AUDIO::bgm1>(Need::Sound)
        .field<&AUDIO::bgm2>(Need::Sound)
        .field<&AUDIO::charSE>(Need::Sound)
        .field<&AUDIO::BGMObject>()
        .field<&AUDIO::BGMObject2>()
        .field<&AUDIO::musichanteion>()
        .field<&AUDIO::sehanteion>();
}

} // namespace bm::game
