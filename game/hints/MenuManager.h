#pragma once
// MenuManager: the in-game menu. Opens and closes the overlay panels (menu, hint menu,
// sound panel with its two switches, confirmation), hides the arrows and the inventory bar
// while a menu is open, shows the tutorial entry and opens the two outside links.
#include "engine/scene/behaviour.h"

#include <string>

namespace bm::game {

class MenuManager : public Behaviour {
public:
    static constexpr const char* kClass = "MenuManager";
    static void bind(ClassBuilder<MenuManager>& b);
    static constexpr const char* kLineLink = "link.line";
    static constexpr const char* kOtherGamesLink = "link.otherGames";

    void start() override;

    void MENU();
    void Hint();
    void HintOpen();
    void musicOpen();
    void musicON();
    void musicoff();
    void musicON2();
    void musicoff2();
    void tyuto();
    void lineOpen();
    void anotherGame();
    void CLOSEALLMENU();

    SceneObject* MENUPANEL = nullptr;
    SceneObject* HINTPANEL = nullptr;
    SceneObject* HINTPANEL2 = nullptr;
    SceneObject* kakuninUPANEL = nullptr;
    SceneObject* VolumePANEL = nullptr;
    SceneObject* VolumeButtonOn = nullptr;
    SceneObject* VolumeButtonOff = nullptr;
    SceneObject* VolumeButtonOn2 = nullptr;
    SceneObject* VolumeButtonOff2 = nullptr;
    SceneObject* tyutoButton = nullptr;
    SceneObject* BGMmaster = nullptr;
    SceneObject* ARROW = nullptr;
    SceneObject* SLOTPANEL = nullptr;

private:
    void openLink(const char* key);
};

} // namespace bm::game
