#pragma once
// kankiri_set: the item-use spot at the glass dome in the second room; takes `kankiri`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class kankiri_set : public SpotFrame {
public:
    static constexpr const char* kClass = "kankiri_set";
    static void bind(ClassBuilder<kankiri_set>& b);
    static constexpr ItemType kItem = ItemType::kankiri;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* bin = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
