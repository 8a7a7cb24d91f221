#pragma once
// terebirimokon_set: the item-use spot at the television; takes `terebirimokon`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class terebirimokon_set : public SpotFrame {
public:
    static constexpr const char* kClass = "terebirimokon_set";
    static void bind(ClassBuilder<terebirimokon_set>& b);
    static constexpr ItemType kItem = ItemType::terebirimokon;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* terebion = nullptr;
    SceneObject* animterebi = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
