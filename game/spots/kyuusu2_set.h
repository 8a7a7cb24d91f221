#pragma once
// kyuusu2_set: the item-use spot at the cups on the round table in the second room; takes `kyuusu2`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class kyuusu2_set : public SpotFrame {
public:
    static constexpr const char* kClass = "kyuusu2_set";
    static void bind(ClassBuilder<kyuusu2_set>& b);
    static constexpr ItemType kItem = ItemType::kyuusu2;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* otya = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
