#pragma once
// tama_set: the item-use spot at the hand of the dragon figure; takes `tama`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class tama_set : public SpotFrame {
public:
    static constexpr const char* kClass = "tama_set";
    static void bind(ClassBuilder<tama_set>& b);
    static constexpr ItemType kItem = ItemType::tama;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Tama1 = nullptr;
    SceneObject* Tama2 = nullptr;
    SceneObject* animon = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
