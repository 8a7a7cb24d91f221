/*
 * Runs the ending as a chain of timelines: an entry method changes the scene at once and books the
 * rest with invoke, with delays that count from that call. GOALdooropen leads to the first box;
 * End_story1 to End_story4 each close one box and book the step that opens the next, and
 * End_story5 books the load of the ending scene. No method here calls the next End_story method,
 * so each stage waits for a call from outside the class. Skip_endinig is the short way to the same
 * load.
 */
#include "game/story/ED_manager.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"
#include "game/story/StoryCalls.h"

namespace bm::game {

void ED_manager::start() {
    // ENDimage1 to ENDimage4 are not in this list: they keep the state the scene gives them and
    // are hidden one by one as the story advances.
    for (SceneObject* o : {ENDimageanim1, ENDimageanim2, GOALwhite1, GOALwhite2, suukagetu, Fin,
                           ENDING, ENDING2, ENDING3, ENDING4, ENDING5, bgm2})
        hide(o);
}

void ED_manager::GOALdooropen() {
    sound::effect(engine(), 12);
    show(GOALwhite1);
    hide(SlotPanel);
    hide(ALLOWPanel);
    hide(bgm1);
    // The view changes at 6 and the first box opens at 9, with bgm2 shown in the same step.
    invoke("DelayMethod1", 6);
    invoke("DelayMethod2", 9);
}

void ED_manager::DelayMethod1() {
    show(GOALwhite2);
    story::view(engine(), "next7goalmove", Panel::next7goal);
}

void ED_manager::DelayMethod2() {
    show(bgm2);
    show(ENDING);
}

void ED_manager::End_story1() {
    show(Fadeinout);
    sound::VolumeChange2(engine());
    // The old picture and box go at 1, while Fadeinout is shown; ENDING2 appears at 4, when the
    // fade is hidden.
    invoke("DelayMethod3", 1);
    invoke("DelayMethod4", 4);
}

void ED_manager::DelayMethod3() {
    hide(ENDimage1);
    hide(ENDING);
}

void ED_manager::DelayMethod4() {
    hide(Fadeinout);
    hide(bgm2);
    show(ENDING2);
}

void ED_manager::End_story2() {
    hide(ENDING2);
    show(Fadeinout);
    invoke("DelayMethod5", 1);
    invoke("DelayMethod6", 2.5);
    invoke("DelayMethod7", 4);
    invoke("DelayMethod8", 11.65);
    // One step is booked five times, 2 apart, so effect 15 plays from 16.5 to 24.5. ENDING3 opens
    // at 31, after the last effect at 29.1.
    for (double t : {16.5, 18.5, 20.5, 22.5, 24.5}) invoke("DelayMethod9", t);
    invoke("DelayMethod10", 29.1);
    invoke("DelayMethod11", 31);
}

void ED_manager::DelayMethod5() {
    hide(ENDimage2);
    show(ENDimageanim1);
}

void ED_manager::DelayMethod6() { sound::effect(engine(), 5); }
// Shared by End_story2 and Skip_endinig, both at 4, so a change here alters both timelines.
void ED_manager::DelayMethod7() { hide(Fadeinout); }
void ED_manager::DelayMethod8() { sound::effect(engine(), 22); }
void ED_manager::DelayMethod9() { sound::effect(engine(), 15); }
void ED_manager::DelayMethod10() { sound::effect(engine(), 18); }

void ED_manager::DelayMethod11() {
    sound::bgmplay2Change(engine());
    show(ENDING3);
    show(bgm2);
}

void ED_manager::End_story3() {
    show(ENDimageanim2);
    // ENDimageanim1 goes only at 0.5, after ENDimageanim2 is shown, so the two overlap. In the
    // same way suukagetu comes at 6 and ENDimageanim2 goes at 8.
    invoke("DelayMethod12", 0.5);
    invoke("DelayMethod13", 6);
    invoke("DelayMethod14", 8);
    invoke("DelayMethod15", 12);
}

void ED_manager::DelayMethod12() {
    hide(ENDING3);
    hide(ENDimageanim1);
}

void ED_manager::DelayMethod13() { show(suukagetu); }
void ED_manager::DelayMethod14() { hide(ENDimageanim2); }

void ED_manager::DelayMethod15() {
    sound::bgmplay2Change(engine());
    show(bgm2);
    hide(suukagetu);
    show(ENDING4);
}

void ED_manager::End_story4() {
    hide(ENDimage3);
    hide(ENDING4);
    invoke("DelayMethod16", 1);
}

void ED_manager::DelayMethod16() { show(ENDING5); }

void ED_manager::End_story5() {
    hide(ENDING5);
    hide(ENDimage4);
    show(Fin);
    story::destroyBanner(engine());
    sound::VolumeChange2(engine());
    invoke("DelayMethod17", 8);
    invoke("DelayMethod18", 9);
}

void ED_manager::DelayMethod17() { show(Fadeinout); }
void ED_manager::DelayMethod18() { story::loadEnd(engine()); }

void ED_manager::Skip_endinig() {
    show(Fadeinout);
    story::destroyBanner(engine());
    invoke("DelayMethod19", 1);
    invoke("DelayMethod7", 4);
    invoke("DelayMethod18", 8);
}

// A skip can come at any stage, so all five boxes are hidden, whichever one is open, before Fin is
// shown.
void ED_manager::DelayMethod19() {
    sound::VolumeChange2(engine());
    for (SceneObject* o : {ENDING, ENDING2, ENDING3, ENDING4, ENDING5, ENDimage1, ENDimage2,
                           ENDimage3, ENDimage4, ENDimageanim1, ENDimageanim2})
        hide(o);
    show(Fin);
}

void ED_manager::bind(ClassBuilder<ED_manager>& b) {
    using E = ED_manager;

    b.op<&E::GOALdooropen>()
        .op<&E::End_story1>()
        .op<&E::End_story2>()
        .op<&E::End_story3>()
        .op<&E::End_story4>()
        .op<&E::End_story5>()
        .op<&E::Skip_endinig>();
    void (E::*steps[])() = {
        &E::DelayMethod1,  &E::DelayMethod2,  &E::DelayMethod3,  &E::DelayMethod4,
        &E::DelayMethod5,  &E::DelayMethod6,  &E::DelayMethod7,  &E::DelayMethod8,
        &E::DelayMethod9,  &E::DelayMethod10, &E::DelayMethod11, &E::DelayMethod12,
        &E::DelayMethod13, &E::DelayMethod14, &E::DelayMethod15, &E::DelayMethod16,
        &E::DelayMethod17, &E::DelayMethod18, &E::DelayMethod19};
    // Index k is bound under the number k + 1: steps[0] becomes DelayMethod1 and steps[18] becomes
    // DelayMethod19. The array must stay in number order, or invoke would run the wrong step.
    for (std::size_t k = 0; k < std::size(steps); ++k)
        b.op("DelayMethod" + std::to_string(k + 1), steps[k]);
    b.field<&E::ENDimage1>()
        .field<&E::ENDimage2>()
        .field<&E::ENDimage3>()
        .field<&E::ENDimage4>()
        .field<&E::ENDimageanim1>()
        .field<&E::ENDimageanim2>()
        .field<&E::suukagetu>()
        .field<&E::Fin>()
        .field<&E::ENDING>()
        .field<&E::ENDING2>()
        .field<&E::ENDING3>()
        .field<&E::ENDING4>()
        .field<&E::ENDING5>()
        .field<&E::GOALwhite1>()
        .field<&E::GOALwhite2>()
        .field<&E::Fadeinout>()
        .field<&E::SlotPanel>()
        .field<&E::ALLOWPanel>()
        .field<&E::bgm1>()
        .field<&E::bgm2>();
}

} // namespace bm::game
