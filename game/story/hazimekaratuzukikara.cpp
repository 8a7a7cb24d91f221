/*
 * Shows the title screen in one of two ways, by whether savemanage reports save data, and leads
 * from its buttons to SampleScene. start hides the pieces first and leaves the last of them to a
 * delayed step. OnStartButton begins at once or, when data exists, opens kakuninPanel;
 * OnStartButton2 then begins without asking again, and CancelButton hides the panel.
 */
#include "game/story/hazimekaratuzukikara.h"

#include "engine/runtime/engine.h"
#include "game/progress/savemanage.h"
#include "game/sound/SoundCalls.h"
#include "game/story/SceneNames.h"

namespace bm::game {

void hazimekaratuzukikara::start() {
    hide(Title);
    hide(tracckingmenu);
    hide(kakuninPanel);
    hide(startButton);
    hide(osirase);
    hide(continueButton);
    hide(Taptostart_text);
    // A missing savemanage counts as no save data, so the first-time branch is taken.
    auto* store = engine().instance<savemanage>();
    if (store && store->HasSaveData()) {
        show(Title);
        // The step is given by name, so renaming the method means changing this string too.
        invoke("DelayMethod2", 2.0);
    } else {
        hide(titlemenu);
        show(Taptostart_text);
        show(Title);
        invoke("DelayMethod5", 6.0);
    }
}

void hazimekaratuzukikara::DelayMethod2() {
    show(osirase);
    show(continueButton);
    show(startButton);
}

void hazimekaratuzukikara::DelayMethod5() { show(titlemenu); }

void hazimekaratuzukikara::freshStart() {
    // The flag is set after CreateNewData, so that it belongs to the new data. Without a store
    // both steps are skipped, and the callers still request the scene.
    if (auto* store = engine().instance<savemanage>()) {
        store->CreateNewData();
        store->SetGimmickFlag(Flag::TracckingSave);
    }
}

void hazimekaratuzukikara::OnStartButton() {
    auto* store = engine().instance<savemanage>();
    // Existing data is not replaced on this press: only the panel opens, and the early return
    // leaves the fresh start to OnStartButton2.
    if (store && store->HasSaveData()) {
        show(kakuninPanel);
        sound::titleEffect(engine(), 1);
        return;
    }
    freshStart();
    sound::titleEffect(engine(), 1);
    engine().requestScene(scenes::SampleScene, false);
}

void hazimekaratuzukikara::OnStartButton2() {
    sound::titleEffect(engine(), 1);
    freshStart();
    engine().requestScene(scenes::SampleScene, false);
}

void hazimekaratuzukikara::CancelButton() {
    sound::titleEffect(engine(), 2);
    hide(kakuninPanel);
}

void hazimekaratuzukikara::OnContinuButton() {
    if (auto* store = engine().instance<savemanage>()) store->Load();
    engine().requestScene(scenes::SampleScene, false);
}

void hazimekaratuzukikara::Dateoffstart() {
    show(Title);
    hide(tracckingmenu);
    show(Taptostart_text);
    // The same six-second wait as in the first-time branch of start, here without asking the
    // store.
    invoke("DelayMethod5", 6.0);
}

void hazimekaratuzukikara::LineButton() {
    engine().url().open(engine().settings().get("link.line"));
}

void hazimekaratuzukikara::anothergameButton() {
    engine().url().open(engine().settings().get("link.otherGames"));
}

void hazimekaratuzukikara::bind(ClassBuilder<hazimekaratuzukikara>& b) {
    b.singleton();
    using H = hazimekaratuzukikara;
    b.op<&H::OnStartButton>()
        .op<&H::OnStartButton2>()
        .op<&H::CancelButton>()
        .op<&H::OnContinuButton>()
        .op<&H::Dateoffstart>()
        .op<&H::LineButton>()
        .op<&H::anothergameButton>()
        .op<&H::DelayMethod2>()
        .op<&H::DelayMethod5>()
        .field<&H::startButton>()
        .field<&H::continueButton>()
        .field<&H::osirase>()
        .field<&H::kakuninPanel>()
        .field<&H::titlemenu>()
        .field<&H::tracckingmenu>()
        .field<&H::Title>()
        .field<&H::Taptostart_text>();
}

} // namespace bm::game
