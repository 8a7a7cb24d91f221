#pragma once
// meke_last: the cooking pot in the kitchen. Four ingredient steps, each bound to its own tap
// area, each taking only its ingredient and answering the other three with a remark.
#include "game/spots/SpotFrame.h"

#include <string>

namespace bm::game {

class meke_last : public SpotFrame {
public:
    static constexpr const char* kClass = "meke_last";
    static void bind(ClassBuilder<meke_last>& b);

    void start() override;
    void hikiniku_in();
    void hidennotare_in();
    void touhu_in();
    void konegi_in();
    // Delayed look changes of the meat and tofu steps, and the finishing step of all four.
    void DelayMethod1();
    void DelayMethod2();
    void DelayMethod3();
    void DelayMethod10();

    SceneObject* gyouza1 = nullptr;
    SceneObject* hikiniku1 = nullptr;
    SceneObject* hikiniku2 = nullptr;
    SceneObject* hikiniku3 = nullptr;
    SceneObject* tare1 = nullptr;
    SceneObject* touhu1 = nullptr;
    SceneObject* touhu2 = nullptr;
    SceneObject* tofuitem = nullptr;
    SceneObject* hikinikuitem = nullptr;
    SceneObject* hidennotareitem = nullptr;
    SceneObject* konegiitem = nullptr;
    SceneObject* buttongard = nullptr;
    std::string messageText;

private:
    // The common form of a step: true when its own ingredient went in.
    bool takeIngredient(ItemType own);
};

} // namespace bm::game
