/*
 * Plays and stops the voice clip of the object's own sound component and swaps the on and off
 * buttons to match. Steps that start the voice go through fetchAndPlay, which sets fetched_ and
 * then calls buttonclick1; those that silence it go through stopVoice. Button clicks sound on the
 * main sound board instead, through sound::effect.
 */
#include "game/sound/MainSoundScript.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void MainSoundScript::start() {
    hide(otonarubutton2);
    hide(otokierubutton2);
    show(otonarubutton);
    hide(otokierubutton);
}

void MainSoundScript::fetchAndPlay() {
    // Must be set before the call, since buttonclick1 returns while it is false. Nothing clears it
    // again, so later direct calls of buttonclick1 play too.
    fetched_ = true;
    buttonclick1();
}

void MainSoundScript::buttonclick1() {
    SoundComp* s = object().sound ? &*object().sound : nullptr;
    if (!fetched_ || !s) return;
    engine().audio().play(s->channel, s->clip, engine().clip(s->clip), s->loop, s->volume);
}

void MainSoundScript::stopVoice() {
    if (object().sound) engine().audio().stop(object().sound->channel);
}

void MainSoundScript::soundEffect2() { sound::effect(engine(), 2); }

void MainSoundScript::Startonsei() {
    // Whether otonarubutton2 is shown decides if the voice plays, so it has to be read before the
    // hides at the end. Those hides, like the ones in start, send the next call to the silent
    // branch unless the button is shown again in between.
    if (isShown(otonarubutton2)) {
        fetchAndPlay();
        show(otonarubutton);
        hide(otokierubutton);
    } else {
        hide(otonarubutton);
        show(otokierubutton);
    }
    hide(otonarubutton2);
    hide(otokierubutton2);
}

void MainSoundScript::secondonsei2() {
    show(otonarubutton);
    hide(otokierubutton);
}

void MainSoundScript::otonaru() {
    hide(otonarubutton);
    show(otokierubutton);
    soundEffect2();
    stopVoice();
}

// Same as otonaru, but the buttons stay as they are.
void MainSoundScript::otonaru2() {
    soundEffect2();
    stopVoice();
}

void MainSoundScript::otokieru() {
    show(otonarubutton);
    hide(otokierubutton);
    soundEffect2();
    fetchAndPlay();
}

void MainSoundScript::bind(ClassBuilder<MainSoundScript>& b) {
    b.singleton()
        .op<&MainSoundScript::Startonsei>()
        .op<&MainSoundScript::haimarinoonsei>()
        .op<&MainSoundScript::onseikieru>()
        .op<&MainSoundScript::secondonsei2>()
        .op<&MainSoundScript::otonaru>()
        .op<&MainSoundScript::otonaru2>()
        .op<&MainSoundScript::otonaru3>()
        .op<&MainSoundScript::otokieru>()
        .op<&MainSoundScript::otokieru2>()
        .op<&MainSoundScript::buttonclick1>()
        .field<&MainSoundScript::otonarubutton>()
        .field<&MainSoundScript::otokierubutton>()
        .field<&MainSoundScript::otonarubutton2>()
        .field<&MainSoundScript::otokierubutton2>()
        .field<&MainSoundScript::bgm>()
        .field<&MainSoundScript::audioSource2>();
}

} // namespace bm::game
