/*
 * Handles the taps inside a zoom view: two operations swap which of its pictures is shown, and
 * close puts the canvas mode back before hiding the panel.
 */
#include "game/inventory/ZoomTapnomal.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemImageoff.h"
#include "game/inventory/ItemPAnel.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

// The name before :: is looked up among namespaces and types, so it reaches the sound namespace
// and not this member of the same name.
void ZoomTapnomal::sound(int n) { sound::effect(engine(), n); }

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
    // Undoes the Itemoff call made when the panel opened; without it the canvas would stay in
    // overlay mode.
    if (auto* off = engine().instance<ItemImageoff>()) off->Itemon();
    if (auto* panel = engine().instance<ItemPAnel>()) panel->HideZoomPanel();
}

void ZoomTapnomal::bind(ClassBuilder<ZoomTapnomal>& b) {
    b.op<&ZoomTapnomal::onetap>()
        .op<&ZoomTapnomal::twotap>()
        .op<&ZoomTapnomal::rantantap>()
        .op<&ZoomTapnomal::close>()
        .field<&ZoomTapnomal::photo1>()
        .field<&ZoomTapnomal::photp2>()
        .field<&ZoomTapnomal::textoffoff>();
}

} // namespace bm::game
