/*
 * Requests one of the three scenes by name. NextScene and saisyokara wait 0.5 and go through
 * DelayMethod, while the other two switches ask at once.
 */
#include "game/story/SEENCHANGE.h"

#include "engine/runtime/engine.h"
#include "game/progress/savemanage.h"
#include "game/story/SceneNames.h"

namespace bm::game {

void SEENCHANGE::NextScene() { invoke("DelayMethod", 0.5); }

void SEENCHANGE::saisyokara() {
    // New data is created before the main scene is requested. Without a savemanage instance the
    // scene still changes.
    if (auto* store = engine().instance<savemanage>()) store->CreateNewData();
    invoke("DelayMethod", 0.5);
}

void SEENCHANGE::GAmecrea() { engine().requestScene(scenes::End, false); }

void SEENCHANGE::TitelScene() { engine().requestScene(scenes::Title, false); }

void SEENCHANGE::DelayMethod() { engine().requestScene(scenes::SampleScene, false); }

void SEENCHANGE::bind(ClassBuilder<SEENCHANGE>& b) {
    b.singleton()
        .op<&SEENCHANGE::NextScene>()
        .op<&SEENCHANGE::saisyokara>()
        .op<&SEENCHANGE::GAmecrea>()
        .op<&SEENCHANGE::TitelScene>()
        .op<&SEENCHANGE::DelayMethod>();
}

} // namespace bm::game
