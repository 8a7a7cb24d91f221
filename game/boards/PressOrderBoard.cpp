/*
 * Records button presses and judges them at the fifth. OnButton fills userInputs and shows the
 * press behind the guard; Clear then stores the flag and schedules the opening, while a wrong
 * sequence is forgotten. start opens an already solved board without the timed steps.
 */
#include "game/boards/PressOrderBoard.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/progress/savemanage.h"
#include "game/sound/SoundCalls.h"

#include <string>

namespace bm::game {

void PressOrderBoard::awake() { object().scene().setInstance(className_, this); }

void PressOrderBoard::start() {
    hide(buttongard);
    hidePressedLooks();
    if (gimmick(flag_)) saveopen();
}

void PressOrderBoard::OnButton(int type) {
    bool own = type >= 0 && type < buttons_;
    if (own || sounds_.pressForAnyType) sound::effect(engine(), sounds_.press);
    if (own) {
        userInputs.push_back(type);
        pressLook(type);
        show(buttongard);
        invoke("DelayMethod2", 0.2);
    }
    log(std::to_string(type));
    // Foreign button values are not recorded, so they never count towards the five.
    if (userInputs.size() == kPresses) {
        if (IsAllClear()) Clear();
        else
            ResetInput2();
    }
}

void PressOrderBoard::forget() {
    userInputs.clear();
    log("リセット");
}

void PressOrderBoard::ResetInput() { forget(); }

void PressOrderBoard::ResetInput2() {
    if (sounds_.wrong) sound::effect(engine(), sounds_.wrong);
    forget();
}

bool PressOrderBoard::IsAllClear() const {
    // Order matters: with answer 1, 2, 0, 2, 1 the presses 1, 2, 2, 0, 1 fail at index 2.
    for (std::size_t i = 0; i < userInputs.size(); ++i)
        if (i >= correctAnswer.size() || userInputs[i] != correctAnswer[i]) return false;
    return true;
}

void PressOrderBoard::Clear() {
    // The right sequence is lost too when the precondition fails, and all five presses must be
    // made again.
    if (!precondition()) {
        sound::effect(engine(), 4);
        forget();
        return;
    }
    if (auto* s = store()) s->SetGimmickFlag(flag_);
    show(buttongard);
    hide(Arrow);
    hide(Slotpanel);
    invoke("DelayMethod1", 1.0);
    // The fifth press's DelayMethod2 drops the guard at 0.2 seconds, so it is raised again just
    // after to block presses during the opening.
    invoke("DelayMethod3", 0.22);
    scheduleOpening();
}

void PressOrderBoard::DelayMethod1() {
    hide(Close);
    sound::effect(engine(), 11);
    show(Arrow);
    show(Slotpanel);
}

void PressOrderBoard::DelayMethod2() {
    restLook();
    hide(buttongard);
}

} // namespace bm::game
