#pragma once
// huda_set: the item-use spot at the jiangshi panda in the first room; takes `huda`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class huda_set : public SpotFrame {
public:
    static constexpr const char* kClass = "huda_set";
    static void bind(ClassBuilder<huda_set>& b);
    static constexpr ItemType kItem = ItemType::huda;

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
    SceneObject* Closekyonsy = nullptr;
    SceneObject* Closekyonsy2 = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
