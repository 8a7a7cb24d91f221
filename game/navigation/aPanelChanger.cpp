/*
 * Moves a single canvas so that the wanted view comes into place and keeps the arrows matching it.
 * The arrow and back handlers look up a destination from currentPanel and hand it to Show, which
 * updates currentPanel for the next press. bind exposes the handlers and fields and adds the
 * navigation commands.
 */
#include "game/navigation/aPanelChanger.h"

#include "game/navigation/aPanelChanger_commands.h"

#include "engine/runtime/engine.h"
#include "game/progress/savemanage.h"
#include "game/services/GoogleMobileAdsDemoScript.h"

namespace bm::game {

void aPanelChanger::start() {
    if (auto* ads = engine().instance<GoogleMobileAdsDemoScript>()) ads->yobidasi();
    auto* store = engine().instance<savemanage>();
    // Either flag opens Panel0; with neither set, or without a savemanage instance, the room opens
    // at Panel6.
    bool staged = store && (store->GetGimmickFlag(Flag::stagesave1) ||
                            store->GetGimmickFlag(Flag::stagesave2));
    Show(staged ? Panel::Panel0 : Panel::Panel6);
}

void aPanelChanger::HideArrows() {
    hide(backArrow);
    hide(rightArrow);
    hide(leftArrow);
}

void aPanelChanger::Show(Panel panel) {
    HideArrows();
    // Set before the position lookup, so a value without a position still becomes the current
    // view, with the three arrows hidden and the canvas left where it was.
    currentPanel = panel;
    auto pos = viewPosition(static_cast<int>(panel));
    if (!pos) return;
    object().setLocalPosition(pos->x, pos->y);
    if (isWallView(static_cast<int>(panel))) {
        show(rightArrow);
        show(leftArrow);
    } else {
        show(backArrow);
    }
}

void aPanelChanger::ringArrow(Ring ring, bool right) {
    // A view outside the ring gives no step, so the press changes nothing.
    if (auto next = ringStep(ring, currentPanel, right)) Show(*next);
}

void aPanelChanger::OnBackButton() {
    // The entry has to be read before Show, which overwrites currentPanel; a view without an entry
    // ignores the button.
    auto entry = backTarget(currentPanel);
    if (!entry) return;
    Show(entry->to);
    // The press-order boards forget their presses when left; reached through their instance.
    switch (entry->extra) {
    case BackExtra::None: break;
    case BackExtra::ResetOS_panda: engine().callInstance("OS_panda", "ResetInput"); break;
    case BackExtra::ResetOS_dora: engine().callInstance("OS_dora", "ResetInput"); break;
    case BackExtra::ResetOS_kazari: engine().callInstance("OS_kazari", "ResetInput"); break;
    case BackExtra::ResetOS_kyonsypanda:
        engine().callInstance("OS_kyonsypanda", "ResetInput");
        break;
    case BackExtra::HideTamaanim: hide(tamaanim); break;
    }
}

void aPanelChanger::bind(ClassBuilder<aPanelChanger>& c) {
    c.singleton();
    bindNavigationCommands(c);
    c.op<&aPanelChanger::OnRightButton>()
        .op<&aPanelChanger::OnRightButton2>()
        .op<&aPanelChanger::OnRightButton3>()
        .op<&aPanelChanger::OnLeftButton>()
        .op<&aPanelChanger::OnLeftButton2>()
        .op<&aPanelChanger::OnLeftButton3>()
        .op<&aPanelChanger::OnBackButton>()
        .field<&aPanelChanger::rightArrow>()
        .field<&aPanelChanger::leftArrow>()
        .field<&aPanelChanger::backArrow>()
        .field<&aPanelChanger::Fadeout5>()
        .field<&aPanelChanger::tamaanim>()
        .field<&aPanelChanger::currentPanel>(panelEnum());
}

} // namespace bm::game
