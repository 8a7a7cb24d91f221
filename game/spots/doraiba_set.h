#pragma once
// doraiba_set: the item-use spot at the screws of the chopstick holder on a table; takes `doraiba`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class doraiba_set : public SpotFrame {
public:
    static constexpr const char* kClass = "doraiba_set";
    static void bind(ClassBuilder<doraiba_set>& b);
    static constexpr ItemType kItem = ItemType::doraiba;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();
    void DelayMethod2();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* Close3 = nullptr;
    SceneObject* Closenezi = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
