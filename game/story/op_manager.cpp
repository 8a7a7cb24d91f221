/*
 * Runs the opening as timelines of delayed steps: an operation shows the fade and queues all its
 * DelayMethod steps at once, so every delay counts from that call and not from the step before.
 * StartOppening ends with START, StartOppening2 with START2, and Start_gamestart or Skip_oppeninig
 * with the objects of play. The last two also call story::setPlayStarted, and start asks
 * story::playStarted to choose between the tutorial panel and play.
 */
#include "game/story/op_manager.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"
#include "game/story/StoryCalls.h"

namespace bm::game {

void op_manager::start() {
    for (SceneObject* o : {STARTimage1, STARTimage2, START, START2, SlotPanel, ALLOWPanel,
                           tyutoriaruStart, bgm1, tyutoriarumenuingbutton})
        hide(o);
    // Before play has started, only tyutoriaruPanel is shown and the objects hidden above stay
    // hidden. Afterwards four of them come straight back, so the opening is not gone through
    // again.
    if (!story::playStarted(engine())) {
        show(tyutoriaruPanel);
        return;
    }
    hide(tyutoriaruOpeningbutton);
    for (SceneObject* o : {tyutoriarumenuingbutton, ALLOWPanel, SlotPanel, bgm1}) show(o);
    hide(tyutoriaruPanel);
    hide(tyutoriaruStart);
}

// From here on the tutorial is reached through the button of the time of play.
void op_manager::switchTutorialButtons() {
    hide(tyutoriaruOpeningbutton);
    show(tyutoriarumenuingbutton);
}

void op_manager::StartOppening() {
    show(Fadeinout);
    story::view(engine(), "Start6", Panel::Panel6);
    // The picture comes at 1 s while Fadeinout is still shown, the fade goes at 4 s, and START
    // follows at 13 s, nine seconds after the picture is uncovered.
    invoke("DelayMethod1", 1);
    invoke("DelayMethod2", 4);
    invoke("DelayMethod3", 13);
}

void op_manager::DelayMethod1() {
    hide(tyutoriaruPanel);
    hide(tyutoriaruStart);
    show(STARTimage1);
}

// Shared by three timelines, so anything added here would run in all of them.
void op_manager::DelayMethod2() { hide(Fadeinout); }
void op_manager::DelayMethod3() { show(START); }

void op_manager::StartOppening2() {
    hide(START);
    show(Fadeinout);
    // By time: picture swap at 1 s, fade off at 4 s, effect 25 at 4.5 s, effect 26 at 8, 9 and 10
    // s, fade on again at 11 s, picture off at 12 s, START2 on and fade off at 14 s. The swap and
    // the removal of the picture both fall while the fade is shown.
    invoke("DelayMethod4", 1);
    invoke("DelayMethod2", 4);
    invoke("DelayMethod5", 4.5);
    invoke("DelayMethod6", 8);
    invoke("DelayMethod6", 9);
    invoke("DelayMethod6", 10);
    invoke("DelayMethod7", 11);
    invoke("DelayMethod8", 12);
    invoke("DelayMethod9", 14);
}

void op_manager::DelayMethod4() {
    show(STARTimage2);
    hide(STARTimage1);
    sound::effect(engine(), 8);
}

// Each cuts the effect still playing before its own.
void op_manager::DelayMethod5() {
    sound::StopClick(engine());
    sound::effect(engine(), 25);
}

void op_manager::DelayMethod6() {
    sound::StopClick(engine());
    sound::effect(engine(), 26);
}

void op_manager::DelayMethod7() { show(Fadeinout); }
void op_manager::DelayMethod8() { hide(STARTimage2); }

void op_manager::DelayMethod9() {
    show(START2);
    hide(Fadeinout);
}

void op_manager::Start_gamestart() {
    show(Fadeinout);
    // Recorded at the press and not in the last step, so it holds even if the delayed steps never
    // run.
    story::setPlayStarted(engine());
    switchTutorialButtons();
    invoke("DelayMethod10", 1);
    invoke("DelayMethod2", 4);
    invoke("DelayMethod11", 5);
}

// Runs at 1 s and the fade goes at 4 s, so the change of view happens under the fade.
void op_manager::DelayMethod10() {
    story::view(engine(), "furststage", Panel::Panel0);
    hide(START2);
}

void op_manager::DelayMethod11() {
    show(ALLOWPanel);
    show(SlotPanel);
    show(bgm1);
}

void op_manager::Skip_oppeninig() {
    // The skip shows two fade objects and keeps both until its last step at 5 s; the view changes
    // one second before that, at 4 s.
    show(Fadeinout3);
    show(Fadeinout);
    switchTutorialButtons();
    story::setPlayStarted(engine());
    invoke("DelayMethod12", 1);
    invoke("DelayMethod13", 4);
    invoke("DelayMethod14", 5);
}

// Hides both boxes, so the skip need not know which of them was open.
void op_manager::DelayMethod12() {
    hide(START);
    hide(START2);
}

void op_manager::DelayMethod13() { story::view(engine(), "furststage", Panel::Panel0); }

void op_manager::DelayMethod14() {
    hide(Fadeinout);
    show(ALLOWPanel);
    show(SlotPanel);
    show(bgm1);
    hide(Fadeinout3);
}

void op_manager::Tytoriaru_open() { show(tyutoriaruStart); }

void op_manager::bind(ClassBuilder<op_manager>& b) {
    using O = op_manager;
    b.op<&O::StartOppening>()
        .op<&O::StartOppening2>()
        .op<&O::Start_gamestart>()
        .op<&O::Skip_oppeninig>()
        .op<&O::Tytoriaru_open>()
        .op<&O::DelayMethod1>()
        .op<&O::DelayMethod2>()
        .op<&O::DelayMethod3>()
        .op<&O::DelayMethod4>()
        .op<&O::DelayMethod5>()
        .op<&O::DelayMethod6>()
        .op<&O::DelayMethod7>()
        .op<&O::DelayMethod8>()
        .op<&O::DelayMethod9>()
        .op<&O::DelayMethod10>()
        .op<&O::DelayMethod11>()
        .op<&O::DelayMethod12>()
        .op<&O::DelayMethod13>()
        .op<&O::DelayMethod14>()
        .field<&O::STARTimage1>()
        .field<&O::STARTimage2>()
        .field<&O::START>()
        .field<&O::START2>()
        .field<&O::Fadeinout>()
        .field<&O::Fadeinout3>()
        .field<&O::SlotPanel>()
        .field<&O::ALLOWPanel>()
        .field<&O::tyutoriaruPanel>()
        .field<&O::tyutoriaruStart>()
        .field<&O::tyutoriaruOpeningbutton>()
        .field<&O::tyutoriarumenuingbutton>()
        .field<&O::bgm1>();
}

} // namespace bm::game
