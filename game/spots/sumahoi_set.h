#pragma once
// sumahoi_set: the register, where the smartphone reads a payment barcode. Its sequence ends
// in a roulette that a control of the scene stops; a second control gives arrows and bar back.
#include "game/spots/SpotFrame.h"

namespace bm::game {

class sumahoi_set : public SpotFrame {
public:
    static constexpr const char* kClass = "sumahoi_set";
    static void bind(ClassBuilder<sumahoi_set>& b);
    static constexpr ItemType kItem = ItemType::sumaho;

    void start() override;
    void OnThis();
    // Delayed steps of the sequence, run by name.
    void DelayMethod1();
    void DelayMethod2();
    // Bound in the scene: the roulette's end, and the way back to the arrows and the bar.
    void stoprulet();
    void slotpanelon();

    SceneObject* Close = nullptr;
    SceneObject* Close2 = nullptr;
    SceneObject* Close3 = nullptr;
    SceneObject* Closeanim = nullptr;
    SceneObject* buttonitem = nullptr;

private:
    void saveopen();
};

} // namespace bm::game
