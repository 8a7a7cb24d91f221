/*
 * Finds each subsystem through the engine at the moment of the call, so the story directors hold
 * no pointers to them.
 */
#include "game/story/StoryCalls.h"

#include "engine/runtime/engine.h"
#include "game/navigation/aPanelChanger.h"
#include "game/progress/savemanage.h"
#include "game/story/SceneNames.h"

namespace bm::game::story {

void view(Engine& e, const char* command, Panel panel) {
    auto* nav = e.instance<aPanelChanger>();
    if (!nav) return;
    const OpInfo* op = nav->classInfo().findOp(command);
    // A command that takes an argument is treated like a missing one, since none can be given
    // here: the panel is shown directly.
    if (op && op->arg == ArgKind::None) e.call(*nav, *op, OpArg::none());
    else
        nav->Show(panel);
}

void setPlayStarted(Engine& e) {
    if (auto* s = e.instance<savemanage>()) s->SetGimmickFlag(Flag::stagesave1);
}

bool playStarted(Engine& e) {
    auto* s = e.instance<savemanage>();
    return s && s->GetGimmickFlag(Flag::stagesave1);
}

void destroyBanner(Engine& e) { e.callInstance("GoogleMobileAdsDemoScript", "Bleak"); }

void loadEnd(Engine& e) { e.requestScene(scenes::End, true); }

} // namespace bm::game::story
