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
    if (auto* m = engine().instance<Messagepanel>()) m->showANSWER();
}

void MenuManager::HintOpen() { show(HINTPANEL2); }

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

void registerMenuManager(Registry& r) {
    registerClass<MenuManager>(r, MenuManager::kClass)
        .op("MENU", &MenuManager::MENU)
        .op("Hint", &MenuManager::Hint)
        .op("HintOpen", &MenuManager::HintOpen)
        .op("musicOpen", &MenuManager::musicOpen)
        .op("musicON", &MenuManager::musicON)
        .op("musicoff", &MenuManager::musicoff)
        .op("musicON2", &MenuManager::musicON2)
        .op("musicoff2", &MenuManager::musicoff2)
        .op("tyuto", &MenuManager::tyuto)
        .op("lineOpen", &MenuManager::lineOpen)
        .op("anotherGame", &MenuManager::anotherGame)
        .op("CLOSEALLMENU", &MenuManager::CLOSEALLMENU)
        .field("MENUPANEL", &MenuManager::MENUPANEL)
        .field("HINTPANEL", &MenuManager::HINTPANEL)
        .field("HINTPANEL2", &MenuManager::HINTPANEL2)
        .field("kakuninUPANEL", &MenuManager::kakuninUPANEL)
        .field("VolumePANEL", &MenuManager::VolumePANEL)
        .field("VolumeButtonOn", &MenuManager::VolumeButtonOn)
        .field("VolumeButtonOff", &MenuManager::VolumeButtonOff)
        .field("VolumeButtonOn2", &MenuManager::VolumeButtonOn2)
        .field("VolumeButtonOff2", &MenuManager::VolumeButtonOff2)
        .field("tyutoButton", &MenuManager::tyutoButton)
        .field("BGMmaster", &MenuManager::BGMmaster)
        .field("ARROW", &MenuManager::ARROW)
        .field("SLOTPANEL", &MenuManager::SLOTPANEL);
}

} // namespace bm::game
