#include "game/inventory/ZoomTapnomal.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemImageoff.h"
#include "game/inventory/ItemPAnel.h"
#include "game/sound/AUDIO.h"

namespace bm::game {

void ZoomTapnomal::sound(int n) {
    if (auto* a = engine().instance<AUDIO>()) a->effect(n);
}

void ZoomTapnomal::onetap() {
    sound(3);
    hide(photo1);
    show(photp2);
}

void ZoomTapnomal::twotap() {
    sound(3);
    show(photo1);
    hide(photp2);
}

void ZoomTapnomal::rantantap() { onetap(); }

void ZoomTapnomal::close() {
    sound(7);
    if (auto* off = engine().instance<ItemImageoff>()) off->Itemon();
    if (auto* panel = engine().instance<ItemPAnel>()) panel->HideZoomPanel();
}

void registerZoomTapnomal(Registry& r) {
    registerClass<ZoomTapnomal>(r, ZoomTapnomal::kClass)
        .op("onetap", &ZoomTapnomal::onetap)
        .op("twotap", &ZoomTapnomal::twotap)
        .op("rantantap", &ZoomTapnomal::rantantap)
        .op("close", &ZoomTapnomal::close)
        .field("photo1", &ZoomTapnomal::photo1)
        .field("photp2", &ZoomTapnomal::photp2)
        .field("textoffoff", &ZoomTapnomal::textoffoff);
}

} // namespace bm::game
