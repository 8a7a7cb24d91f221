#pragma once
// dora_set: the item-use spot at the gong; takes `dora`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class dora_set : public SpotFrame {
public:
    static constexpr const char* kClass = "dora_set";
    static void bind(ClassBuilder<dora_set>& b);
    static constexpr ItemType kItem = ItemType::dora;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* dora = nullptr;
    SceneObject* dora2 = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
