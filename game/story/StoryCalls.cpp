#include "game/story/StoryCalls.h"

#include "engine/runtime/engine.h"
#include "game/navigation/aPanelChanger.h"
#include "game/progress/savemanage.h"
#include "game/sound/AUDIO.h"
#include "game/story/SceneNames.h"

namespace bm::game::story {

namespace {
template <class F> void withAudio(Engine& e, F f) {
    if (auto* a = e.instance<AUDIO>()) f(*a);
}
} // namespace

void effect(Engine& e, int n) { withAudio(e, [n](AUDIO& a) { a.effect(n); }); }
void textSound(Engine& e) { withAudio(e, [](AUDIO& a) { a.charSEstart(); }); }
void bgmpStop(Engine& e) { withAudio(e, [](AUDIO& a) { a.bgmpStop(); }); }
void bgmplay2(Engine& e) { withAudio(e, [](AUDIO& a) { a.bgmplay2(); }); }
void bgmplay2Change(Engine& e) { withAudio(e, [](AUDIO& a) { a.bgmplay2Change(); }); }
void VolumeChange1(Engine& e) { withAudio(e, [](AUDIO& a) { a.VolumeChange1(); }); }
void VolumeChange2(Engine& e) { withAudio(e, [](AUDIO& a) { a.VolumeChange2(); }); }
void StopClick(Engine& e) { withAudio(e, [](AUDIO& a) { a.StopClick(); }); }

void view(Engine& e, const char* command, Panel panel) {
    auto* nav = e.instance<aPanelChanger>();
    if (!nav) return;
    const OpInfo* op = nav->classInfo().findOp(command);
    if (op && op->arg == ArgKind::None) e.call(*nav, *op, OpArg::none());
    else nav->Show(panel);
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
