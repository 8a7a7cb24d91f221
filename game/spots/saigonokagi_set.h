#pragma once
// saigonokagi_set: the item-use spot at the last door; takes `saigonokagi`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class saigonokagi_set : public SpotFrame {
public:
    static constexpr const char* kClass = "saigonokagi_set";
    static void bind(ClassBuilder<saigonokagi_set>& b);
    static constexpr ItemType kItem = ItemType::saigonokagi;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
