/*
 * Directs the main scene by showing and hiding objects, with later changes booked by name through
 * invoke. start picks between the first-entry panel and the play controls from the saved stage
 * flag. The opening runs from StartOppening through Start2 to Start6gamestart, and its shortcuts
 * reach the same end: the first view, the flag set and the controls shown. goaltouch begins the
 * escape, Goal1 to Goal9 carry it on box by box, and Goal9, Goal10 and Goalskip all finish in
 * DelayMethod26. Several delayed steps serve more than one timeline, so check every invoke of a
 * step before changing it.
 */
#include "game/story/EpisodeManager.h"

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"
#include "game/story/StoryCalls.h"

namespace bm::game {

void EpisodeManager::start() {
    for (SceneObject* o : {GOALimage3,
                           STARTimage2,
                           GOALanim_suuzitugo,
                           GOALanim_fin,
                           Fadeout,
                           Fin,
                           START,
                           START2,
                           START3,
                           START4,
                           START5,
                           goalwhite,
                           Buttongardcolor,
                           musicContoroller,
                           SlotPanel,
                           ALLOWPanel,
                           tyutoriaruStart,
                           whitegoal2,
                           tyutoriaruPanel,
                           bgm2,
                           bgm3,
                           Blackbord})
        hide(o);
    // playStarted is also false when there is no savemanage instance, so the panel is offered in
    // that case too.
    if (!story::playStarted(engine())) {
        show(tyutoriaruPanel); // first entry: the opening or the tutorial is offered
        return;
    }
    show(ALLOWPanel);
    show(SlotPanel);
    show(musicContoroller);
}

// Timelines use either Fadeinout or, in Exitstart2, Fadeinout3. Hiding both lets a shared step end
// a timeline without knowing which one was shown.
void EpisodeManager::hideFades() {
    hide(Fadeinout3);
    hide(Fadeinout);
}

// Shows the same three objects that start shows when play has already begun, so every way into
// play ends with the same controls.
void EpisodeManager::showPlayControls() {
    show(musicContoroller);
    show(ALLOWPanel);
    show(SlotPanel);
}

// A skip can arrive at any box of the opening, so all five are hidden rather than just the current
// one.
void EpisodeManager::hideOpeningBoxes() {
    for (SceneObject* o : {START, START2, START3, START4, START5}) hide(o);
}

// The opening.
void EpisodeManager::StartOppening() {
    show(Fadeinout);
    story::view(engine(), "Start6", Panel::Panel6);
    // All delays count from this call. The panel goes at 1, the fades at 4 as the animation
    // starts, effect 32 plays at 5 and again at 7, effect 31 at 12, and the first box opens at 17.
    invoke("DelayMethod1", 1);
    invoke("DelayMethod2", 4);
    invoke("DelayMethod3", 5);
    invoke("DelayMethod3", 7);
    invoke("DelayMethod4", 12);
    invoke("DelayMethod5", 17);
}

void EpisodeManager::DelayMethod1() {
    hide(tyutoriaruPanel);
    sound::effect(engine(), 30);
}

void EpisodeManager::DelayMethod2() {
    hideFades();
    // Without an object or an animator the animation is left out, but the rest of the opening
    // still runs, because its steps are already booked.
    if (animoppening && animoppening->animator) animoppening->animator->play(kOpeningState);
}

void EpisodeManager::DelayMethod3() { sound::effect(engine(), 32); }
void EpisodeManager::DelayMethod4() { sound::effect(engine(), 31); }

void EpisodeManager::DelayMethod5() {
    show(START);
    sound::charSEstart(engine());
}

void EpisodeManager::Start2() {
    hide(STARTimage2);
    hide(START);
    show(Fadeinout);
    // STARTimage2 replaces STARTimage1 at 1, while the fade is shown. The fade is hidden at 4, and
    // at 8 the picture gives way to the box START2.
    invoke("DelayMethod6", 1);
    invoke("DelayMethod7", 3);
    invoke("DelayMethod8", 4);
    invoke("DelayMethod9", 8);
}

void EpisodeManager::DelayMethod6() {
    hide(STARTimage1);
    show(STARTimage2);
}

// Shared by Start2 at 3, goaltouch at 0.5 and Goal8 at 8.
void EpisodeManager::DelayMethod7() { sound::effect(engine(), 8); }
// Shared by Start2 at 4, tyutoriaruGamestart at 3 and Goal1 at 6.
void EpisodeManager::DelayMethod8() { hideFades(); }

void EpisodeManager::DelayMethod9() {
    sound::effect(engine(), 15);
    hide(STARTimage2);
    show(START2);
}

// Start3, Start4 and Start5 book nothing: each swaps the open box for the next and takes away the
// picture with its own number, all in one call.
void EpisodeManager::Start3() {
    hide(START2);
    show(START3);
    sound::effect(engine(), 13);
    hide(STARTimage3);
}

void EpisodeManager::Start4() {
    sound::charSEstart(engine());
    hide(START3);
    show(START4);
    hide(STARTimage4);
}

void EpisodeManager::Start5() {
    sound::effect(engine(), 19);
    hide(START4);
    show(START5);
    hide(STARTimage5);
}

// The start of play after the opening, and its shortcuts.
void EpisodeManager::Start6gamestart() {
    show(Fadeinout);
    hide(START5);
    // The view changes at 1, while the fade is shown. The stage flag is set only at 4, so this
    // path does not count as started play until DelayMethod11 has run.
    invoke("DelayMethod10", 1);
    invoke("DelayMethod11", 4);
}

void EpisodeManager::DelayMethod10() {
    story::view(engine(), "furststage", Panel::Panel0);
    sound::effect(engine(), 8);
}

void EpisodeManager::DelayMethod11() {
    hide(Fadeinout);
    story::setPlayStarted(engine());
    showPlayControls();
}

// Reaches play without the opening boxes. It keeps the 1 and 4 timing of Start6gamestart, but also
// removes Blackbord and hides both fades.
void EpisodeManager::StartOppening2() {
    show(Fadeinout);
    invoke("DelayMethod12", 1);
    invoke("DelayMethod13", 4);
}

void EpisodeManager::DelayMethod12() {
    hide(Blackbord);
    story::view(engine(), "furststage", Panel::Panel0);
}

void EpisodeManager::DelayMethod13() {
    hideFades();
    story::setPlayStarted(engine());
    showPlayControls();
}

// Leaves the opening early: the boxes and sounds stop at 1, then the flag, the controls and the
// end of the fade come together at 3.
void EpisodeManager::Exitstart() {
    show(Fadeinout);
    invoke("DelayMethod14", 1);
    invoke("DelayMethod15", 3);
}

// Shared by Exitstart at 1 and Exitstart2 at 2. The opening may be at any box with its sounds
// still playing, so boxes and sounds are stopped before the view moves to the first stage.
void EpisodeManager::DelayMethod14() {
    hideOpeningBoxes();
    sound::bgmpStop(engine());
    sound::StopClick(engine());
    story::view(engine(), "furststage", Panel::Panel0);
}

void EpisodeManager::DelayMethod15() {
    story::setPlayStarted(engine());
    showPlayControls();
    hide(Fadeinout);
    hide(Fadeinout3);
}

// Differs from Exitstart in order and pace: the flag is set at once, Fadeinout3 is the fade used,
// the cleanup comes at 2 and the controls at 6.
void EpisodeManager::Exitstart2() {
    story::setPlayStarted(engine());
    show(Fadeinout3);
    invoke("DelayMethod14", 2);
    invoke("DelayMethod16", 6);
}

void EpisodeManager::DelayMethod16() {
    hideFades();
    showPlayControls();
}

// The first-entry panel and the tutorial.
void EpisodeManager::tyutoOpen() { show(tyutoriaruPanel); }

void EpisodeManager::tyutoriaruGamestart() {
    show(Fadeinout);
    // The panel is swapped for tyutoriaruStart at 1, while the fade is shown, and the fade is
    // hidden at 3.
    invoke("DelayMethod17", 1);
    invoke("DelayMethod8", 3);
}

void EpisodeManager::DelayMethod17() {
    hide(tyutoriaruPanel);
    show(tyutoriaruStart);
}

// The escape sequence.
void EpisodeManager::goaltouch() {
    // The play controls go first, so they are off for the whole escape; no later step of it shows
    // them again. Buttongard stays shown from the touch until DelayMethod18 hides it at 6, when
    // the view moves. The first box, GOAL1, opens at 10.
    hide(SlotPanel);
    hide(ALLOWPanel);
    sound::bgmpStop(engine());
    show(Buttongard);
    invoke("DelayMethod7", 0.5);
    invoke("DelayMethod18", 6);
    invoke("DelayMethod19", 10);
}

void EpisodeManager::DelayMethod18() {
    sound::bgmplay2(engine());
    story::view(engine(), "next7goalmove", Panel::next7goal);
    hide(Buttongard);
    show(whitegoal2);
}

void EpisodeManager::DelayMethod19() {
    sound::charSEstart(engine());
    show(GOAL1);
}

void EpisodeManager::Goal1() {
    hide(GOAL1);
    show(Fadeinout);
    // GOALimage1 goes at 1, while the fade is shown. At 4 GOAL2 opens and Fadeinout is hidden.
    invoke("DelayMethod20", 1);
    invoke("DelayMethod21", 4);
    invoke("DelayMethod8", 6);
}

void EpisodeManager::DelayMethod20() { hide(GOALimage1); }

void EpisodeManager::DelayMethod21() {
    show(GOAL2);
    hide(Fadeinout);
    sound::charSEstart(engine());
}

void EpisodeManager::Goal2() {
    hide(GOAL2);
    hide(GOALimage2);
    show(GOALimage3);
    // The music stops here and stays off until Goal3 starts bgmplay2 again. Effect 27 plays three
    // times in between, at 2, 5 and 8, and GOAL3 opens at 11.
    sound::bgmpStop(engine());
    invoke("DelayMethod22", 2);
    invoke("DelayMethod22", 5);
    invoke("DelayMethod22", 8);
    invoke("DelayMethod23", 11);
}

void EpisodeManager::DelayMethod22() { sound::effect(engine(), 27); }

void EpisodeManager::DelayMethod23() {
    show(GOAL3);
    sound::charSEstart(engine());
}

void EpisodeManager::Goal3() {
    hide(GOAL3);
    hide(GOALimage3);
    hide(GOALimage4);
    show(GOAL4);
    sound::charSEstart(engine());
    sound::bgmplay2(engine());
}

// From here to Goal7 the picture hidden has a number one above the box being closed: Goal4 closes
// GOAL4 and hides GOALimage5. Goal3 takes away both GOALimage3, which Goal2 showed, and
// GOALimage4.
void EpisodeManager::Goal4() {
    hide(GOAL4);
    hide(GOALimage5);
    show(GOAL5);
    sound::charSEstart(engine());
}

void EpisodeManager::Goal5() {
    hide(GOAL5);
    show(GOAL6);
    hide(GOALimage6);
    sound::charSEstart(engine());
}

void EpisodeManager::Goal6() {
    hide(GOAL6);
    show(GOAL7);
    hide(GOALimage7);
    sound::charSEstart(engine());
}

void EpisodeManager::Goal7() {
    hide(GOAL7);
    hide(GOALimage8);
    show(GOAL8);
    // GOAL8 opens with effect 25, where the boxes before it use charSEstart.
    sound::effect(engine(), 25);
}

void EpisodeManager::Goal8() {
    hide(GOAL8);
    show(GOALanim_suuzitugo);
    // VolumeChange2 is called now and again at 4 in DelayMethod24, which also hides GOALimage9.
    // Effect 8 follows at 8 and the last box, GOAL9, at 12.
    sound::VolumeChange2(engine());
    invoke("DelayMethod24", 4);
    invoke("DelayMethod7", 8);
    invoke("DelayMethod25", 12);
}

void EpisodeManager::DelayMethod24() {
    sound::VolumeChange2(engine());
    hide(GOALimage9);
}

void EpisodeManager::DelayMethod25() {
    show(GOAL9);
    sound::charSEstart(engine());
}

void EpisodeManager::Goal9() {
    show(GOALanim_fin);
    hide(GOAL9);
    hide(GOALimage10);
    story::destroyBanner(engine());
    // The delay leaves GOALanim_fin 14 on screen before the ending scene is loaded.
    invoke("DelayMethod26", 14);
}

// Last step of all three ways out: Goal9 at 14, Goal10 at 10 and Goalskip at 15.
void EpisodeManager::DelayMethod26() { story::loadEnd(engine()); }

// A second way on from the box GOAL7, which passes over GOAL8, GOAL9 and GOALanim_fin.
// VolumeChange1 is called at 7 and the ending scene is loaded at 10.
void EpisodeManager::Goal10() {
    hide(GOALimage7);
    hide(GOAL7);
    story::destroyBanner(engine());
    invoke("DelayMethod27", 7);
    invoke("DelayMethod26", 10);
}

void EpisodeManager::DelayMethod27() { sound::VolumeChange1(engine()); }

void EpisodeManager::Goalskip() {
    show(Fadeinout);
    story::destroyBanner(engine());
    show(Buttongard);
    // GOALanim_fin appears at 1 and the load comes at 15, which leaves it the same 14 as in Goal9.
    invoke("DelayMethod28", 1);
    invoke("DelayMethod26", 15);
}

// The skip can come at any point of the escape, so all ten pictures, all nine boxes and
// GOALanim_suuzitugo are hidden before the final animation is shown. A new box or picture must be
// added to this list.
void EpisodeManager::DelayMethod28() {
    for (SceneObject* o : {GOALimage1, GOALimage2, GOALimage3, GOALimage4, GOALimage5,
                           GOALimage6, GOALimage7, GOALimage8, GOALimage9, GOALimage10,
                           GOAL1,      GOAL2,      GOAL3,      GOAL4,      GOAL5,
                           GOAL6,      GOAL7,      GOAL8,      GOAL9,      GOALanim_suuzitugo})
        hide(o);
    show(GOALanim_fin);
}

void EpisodeManager::bind(ClassBuilder<EpisodeManager>& b) {
    b.singleton();
    using E = EpisodeManager;

    b.op<&E::StartOppening>();
    b.op<&E::Start2>();
    b.op<&E::Start3>();
    b.op<&E::Start4>();
    b.op<&E::Start5>();
    b.op<&E::Start6gamestart>();
    b.op<&E::StartOppening2>();
    b.op<&E::Exitstart>();
    b.op<&E::Exitstart2>();
    b.op<&E::tyutoOpen>();
    b.op<&E::tyutoriaruGamestart>();
    b.op<&E::goaltouch>();
    b.op<&E::Goal1>();
    b.op<&E::Goal2>();
    b.op<&E::Goal3>();
    b.op<&E::Goal4>();
    b.op<&E::Goal5>();
    b.op<&E::Goal6>();
    b.op<&E::Goal7>();
    b.op<&E::Goal8>();
    b.op<&E::Goal9>();
    b.op<&E::Goal10>();
    b.op<&E::Goalskip>();
    // invoke names these steps by string, so the compiler cannot catch a mismatch. Renaming a step
    // means changing every invoke that uses it.
    b.op<&E::DelayMethod1>();
    b.op<&E::DelayMethod2>();
    b.op<&E::DelayMethod3>();
    b.op<&E::DelayMethod4>();
    b.op<&E::DelayMethod5>();
    b.op<&E::DelayMethod6>();
    b.op<&E::DelayMethod7>();
    b.op<&E::DelayMethod8>();
    b.op<&E::DelayMethod9>();
    b.op<&E::DelayMethod10>();
    b.op<&E::DelayMethod11>();
    b.op<&E::DelayMethod12>();
    b.op<&E::DelayMethod13>();
    b.op<&E::DelayMethod14>();
    b.op<&E::DelayMethod15>();
    b.op<&E::DelayMethod16>();
    b.op<&E::DelayMethod17>();
    b.op<&E::DelayMethod18>();
    b.op<&E::DelayMethod19>();
    b.op<&E::DelayMethod20>();
    b.op<&E::DelayMethod21>();
    b.op<&E::DelayMethod22>();
    b.op<&E::DelayMethod23>();
    b.op<&E::DelayMethod24>();
    b.op<&E::DelayMethod25>();
    b.op<&E::DelayMethod26>();
    b.op<&E::DelayMethod27>();
    b.op<&E::DelayMethod28>();
    b.field<&E::STARTimage1>();
    b.field<&E::STARTimage2>();
    b.field<&E::STARTimage3>();
    b.field<&E::STARTimage4>();
    b.field<&E::STARTimage5>();
    b.field<&E::START>();
    b.field<&E::START2>();
    b.field<&E::START3>();
    b.field<&E::START4>();
    b.field<&E::START5>();
    // DelayMethod2 plays a state on this object's animator, which is why this field alone is bound
    // with a Need.
    b.field<&E::animoppening>(Need::Animator);
    b.field<&E::whitegoal2>();
    b.field<&E::GOALimage1>();
    b.field<&E::GOALimage2>();
    b.field<&E::GOALimage3>();
    b.field<&E::GOALimage4>();
    b.field<&E::GOALimage5>();
    b.field<&E::GOALimage6>();
    b.field<&E::GOALimage7>();
    b.field<&E::GOALimage8>();
    b.field<&E::GOALimage9>();
    b.field<&E::GOALimage10>();
    b.field<&E::GOALanim_suuzitugo>();
    b.field<&E::GOALanim_fin>();
    b.field<&E::GOAL1>();
    b.field<&E::GOAL2>();
    b.field<&E::GOAL3>();
    b.field<&E::GOAL4>();
    b.field<&E::GOAL5>();
    b.field<&E::GOAL6>();
    b.field<&E::GOAL7>();
    b.field<&E::GOAL8>();
    b.field<&E::GOAL9>();
    b.field<&E::Fadeinout>();
    b.field<&E::Fadeinout3>();
    b.field<&E::Fadeout>();
    b.field<&E::goalwhite>();
    b.field<&E::Buttongardcolor>();
    b.field<&E::Fin>();
    b.field<&E::bgm2>();
    b.field<&E::bgm3>();
    b.field<&E::SlotPanel>();
    b.field<&E::ALLOWPanel>();
    b.field<&E::tyutoriaruPanel>();
    b.field<&E::tyutoriaruStart>();
    b.field<&E::Buttongard>();
    b.field<&E::musicContoroller>();
    b.field<&E::Blackbord>();
}

} // namespace bm::game
