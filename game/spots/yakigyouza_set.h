#pragma once
// yakigyouza_set: the item-use spot at the wooden box in the kitchen; takes `yaki_gyouza`.
#include "game/spots/SpotFrame.h"

#include <string>

namespace bm::game {

class yakigyouza_set : public SpotFrame {
public:
    static constexpr const char* kClass = "yakigyouza_set";
    static void bind(ClassBuilder<yakigyouza_set>& b);
    static constexpr ItemType kItem = ItemType::yaki_gyouza;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* Close_and1 = nullptr;
    SceneObject* Close_and2 = nullptr;
    std::string messageText;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
