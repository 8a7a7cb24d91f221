#pragma once
// tyuugokunaihu_set: the item-use spot at the bamboo in the second room; takes `tyuugokunaifu`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class tyuugokunaihu_set : public SpotFrame {
public:
    static constexpr const char* kClass = "tyuugokunaihu_set";
    static void bind(ClassBuilder<tyuugokunaihu_set>& b);
    static constexpr ItemType kItem = ItemType::tyuugokunaifu;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();
    void DelayMethod2();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* Close3 = nullptr;
    SceneObject* Takeon1 = nullptr;
    SceneObject* Takeon2 = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
