#pragma once
// mabodouhu_set: the item-use spot at the centre of the round table in the second room; takes `mabodouhu`.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class mabodouhu_set : public SpotFrame {
public:
    static constexpr const char* kClass = "mabodouhu_set";
    static void bind(ClassBuilder<mabodouhu_set>& b);
    static constexpr ItemType kItem = ItemType::mabodouhu;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();
    void DelayMethod2();
    void DelayMethod3();
    void DelayMethod4();
    void DelayMethod5();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* Close3 = nullptr;
    SceneObject* Close4 = nullptr;
    SceneObject* Close5 = nullptr;
    SceneObject* Close6 = nullptr;

private:
    // The finished look at once, no sound: run by the start step when the item is used.
    void saveopen();
};

} // namespace bm::game
