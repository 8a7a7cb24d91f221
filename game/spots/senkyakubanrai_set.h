#pragma once
// senkyakubanrai_set: the four recesses of the door to the next room. Takes the four
// character panels one at a time, in any order; the fourth one opens the door.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class senkyakubanrai_set : public SpotFrame {
public:
    static constexpr const char* kClass = "senkyakubanrai_set";
    static void bind(ClassBuilder<senkyakubanrai_set>& b);

    void start() override;
    void OnThis();
    // The finishing step, one second after the fourth panel.
    void DelayMethod1();

    SceneObject* senkyakutem1 = nullptr;
    SceneObject* senkyakutem2 = nullptr;
    SceneObject* senkyakutem3 = nullptr;
    SceneObject* senkyakutem4 = nullptr;
    SceneObject* senkyakutem11 = nullptr;
    SceneObject* senkyakutem22 = nullptr;
    SceneObject* senkyakutem33 = nullptr;
    SceneObject* senkyakutem44 = nullptr;
    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* buttongard = nullptr;
    SceneObject* atari1 = nullptr;
    SceneObject* atari2 = nullptr;
    SceneObject* atari3 = nullptr;
    SceneObject* atari4 = nullptr;
    SceneObject* atari5 = nullptr;
    SceneObject* atari6 = nullptr;
    SceneObject* atari7 = nullptr;

private:
    void saveopen();
    void showResults(std::size_t panel);
    void hideAtari();
};

} // namespace bm::game
