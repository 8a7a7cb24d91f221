#pragma once
// mazyanhai_set: the item-use spot at the table for the mahjong tiles; takes `mazyannohai`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class mazyanhai_set : public SpotFrame {
public:
    static constexpr const char* kClass = "mazyanhai_set";
    static void bind(ClassBuilder<mazyanhai_set>& b);
    static constexpr ItemType kItem = ItemType::mazyannohai;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
