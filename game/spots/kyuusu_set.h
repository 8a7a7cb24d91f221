#pragma once
// kyuusu_set: the item-use spot at the hot-water dispenser in the kitchen; takes `kyuusu`.
#include "game/spots/SpotFrame.h"

#include <string>

namespace bm::game {

class kyuusu_set : public SpotFrame {
public:
    static constexpr const char* kClass = "kyuusu_set";
    static void bind(ClassBuilder<kyuusu_set>& b);
    static constexpr ItemType kItem = ItemType::kyuusu;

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
    SceneObject* kyusu1 = nullptr;
    std::string messageText;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
