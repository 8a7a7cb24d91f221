#pragma once
// saigonohana_set: the item-use spot at the vase near the bamboo in the second room; takes `saigonohana`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class saigonohana_set : public SpotFrame {
public:
    static constexpr const char* kClass = "saigonohana_set";
    static void bind(ClassBuilder<saigonohana_set>& b);
    static constexpr ItemType kItem = ItemType::saigonohana;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();
    void DelayMethod2();
    void DelayMethod3();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* Close3 = nullptr;
    SceneObject* Close4 = nullptr;
    SceneObject* Closeomake1 = nullptr;
    SceneObject* Closeomake2 = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
