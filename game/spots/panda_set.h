#pragma once
// panda_set: the two hollows of the wooden box near the gong. Takes the two panda dolls one
// at a time, in either order; the second one runs the closing sequence.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class panda_set : public SpotFrame {
public:
    static constexpr const char* kClass = "panda_set";
    static void bind(ClassBuilder<panda_set>& b);

    void start() override;
    void OnThis();
    // The finishing step, one second after the second doll.
    void DelayMethod1();

    SceneObject* pandaitem1 = nullptr;
    SceneObject* pandaitem2 = nullptr;
    SceneObject* pandaitem11 = nullptr;
    SceneObject* pandaitem22 = nullptr;
    SceneObject* pandaitem111 = nullptr;
    SceneObject* pandaitem222 = nullptr;
    SceneObject* Close = nullptr;
    SceneObject* buttongard = nullptr;

private:
    void saveopen();
    void showResults(ItemType kind);
};

} // namespace bm::game
