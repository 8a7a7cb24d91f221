/*
 * Switches the menu's scene objects on and off; each operation is bound by name in bind. MENU and
 * Hint hide the arrows and the inventory bar, and CLOSEALLMENU brings them back. The steps between
 * them swap panels without touching those two. Which panel is open is kept only in the scene
 * objects themselves.
 */
#include "game/hints/MenuManager.h"

#include "engine/runtime/engine.h"
#include "game/hints/Messagepanel.h"

namespace bm::game {

void MenuManager::start() {
    hide(MENUPANEL);
    hide(HINTPANEL);
    hide(HINTPANEL2);
    hide(VolumePANEL);
    hide(kakuninUPANEL);
    // Both switches start without their off buttons; the on buttons keep the state the scene gives
    // them.
    hide(VolumeButtonOff);
    hide(VolumeButtonOff2);
}

void MenuManager::MENU() {
    show(MENUPANEL);
    hide(ARROW);
    hide(SLOTPANEL);
}

void MenuManager::Hint() {
    show(HINTPANEL);
    hide(ARROW);
    hide(SLOTPANEL);
    // The answer button depends on the current step, so it is worked out again each time the hint
    // menu opens.
    if (auto* m = engine().instance<Messagepanel>()) m->showANSWER();
}

void MenuManager::HintOpen() { show(HINTPANEL2); }

// The arrows and the bar stay hidden here, as MENU left them, until CLOSEALLMENU.
void MenuManager::musicOpen() {
    hide(MENUPANEL);
    show(VolumePANEL);
}

void MenuManager::musicON() {
    show(BGMmaster);
    show(VolumeButtonOn);
    hide(VolumeButtonOff);
}

void MenuManager::musicoff() {
    hide(BGMmaster);
    hide(VolumeButtonOn);
    show(VolumeButtonOff);
}

// Unlike musicON and musicoff, this pair only swaps its buttons and leaves BGMmaster alone.
void MenuManager::musicON2() {
    show(VolumeButtonOn2);
    hide(VolumeButtonOff2);
}

void MenuManager::musicoff2() {
    hide(VolumeButtonOn2);
    show(VolumeButtonOff2);
}

void MenuManager::tyuto() {
    hide(MENUPANEL);
    show(tyutoButton);
}

// key names a setting, not an address; the address is looked up at each call.
void MenuManager::openLink(const char* key) {
    std::string url = engine().settings().get(key);
    // An unset link opens nothing rather than an empty address.
    if (url.empty()) {
        engine().log().line(std::string("no link configured for ") + key);
        return;
    }
    engine().url().open(url);
}

void MenuManager::lineOpen() { openLink(kLineLink); }
void MenuManager::anotherGame() { openLink(kOtherGamesLink); }

void MenuManager::CLOSEALLMENU() {
    hide(MENUPANEL);
    hide(HINTPANEL);
    hide(HINTPANEL2);
    hide(VolumePANEL);
    hide(kakuninUPANEL);
    show(ARROW);
    show(SLOTPANEL);
}

void MenuManager::bind(ClassBuilder<MenuManager>& b) {
    b.op<&MenuManager::MENU>()
        .op<&MenuManager::Hint>()
        .op<&MenuManager::HintOpen>()
        .op<&MenuManager::musicOpen>()
        .op<&MenuManager::musicON>()
        .op<&MenuManager::musicoff>()
        .op<&MenuManager::musicON2>()
        .op<&MenuManager::musicoff2>()
        .op<&MenuManager::tyuto>()
        .op<&MenuManager::lineOpen>()
        .op<&MenuManager::anotherGame>()
        .op<&MenuManager::CLOSEALLMENU>()
        .field<&MenuManager::MENUPANEL>()
        .field<&MenuManager::HINTPANEL>()
        .field<&MenuManager::HINTPANEL2>()
        .field<&MenuManager::kakuninUPANEL>()
        .field<&MenuManager::VolumePANEL>()
        .field<&MenuManager::VolumeButtonOn>()
        .field<&MenuManager::VolumeButtonOff>()
        .field<&MenuManager::VolumeButtonOn2>()
        .field<&MenuManager::VolumeButtonOff2>()
        .field<&MenuManager::tyutoButton>()
        .field<&MenuManager::BGMmaster>()
        .field<&MenuManager::ARROW>()
        .field<&MenuManager::SLOTPANEL>();
}

} // namespace bm::game
