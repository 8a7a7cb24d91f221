#pragma once
// gyouza_set: the item-use spot at the wok in the kitchen; takes `gyouza`.
#include "game/spots/SpotFrame.h"

#include <string>

namespace bm::game {

class gyouza_set : public SpotFrame {
public:
    static constexpr const char* kClass = "gyouza_set";
    static void bind(ClassBuilder<gyouza_set>& b);
    static constexpr ItemType kItem = ItemType::gyouza;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* Yuge = nullptr;
    SceneObject* Gyoza_On = nullptr;
    std::string messageText;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
