#pragma once
// aPanelChanger: the room canvas. Keeps the current view, moves the canvas to it, switches
// the three arrows, runs the arrow and back buttons and opens the first view.
#include "engine/scene/behaviour.h"
#include "game/navigation/Panel.h"

namespace bm::game {

class aPanelChanger : public Behaviour {
public:
    static constexpr const char* kClass = "aPanelChanger";
    static void bind(ClassBuilder<aPanelChanger>& b);

    void start() override;

    void OnRightButton() { ringArrow(Ring::First, true); }
    void OnRightButton2() { ringArrow(Ring::Second, true); }
    void OnRightButton3() { ringArrow(Ring::Last, true); }
    void OnLeftButton() { ringArrow(Ring::First, false); }
    void OnLeftButton2() { ringArrow(Ring::Second, false); }
    void OnLeftButton3() { ringArrow(Ring::Last, false); }
    void OnBackButton();

    // Shows a view: every change of view goes through here.
    void Show(Panel panel);
    void HideArrows();

    // The passage into the second room and its two delayed steps (aPanelChanger_commands.cpp).
    void nextstage();
    void DelayMethod1();
    void DelayMethod2();

    SceneObject* rightArrow = nullptr;
    SceneObject* leftArrow = nullptr;
    SceneObject* backArrow = nullptr;
    SceneObject* Fadeout5 = nullptr;
    SceneObject* tamaanim = nullptr;
    Panel currentPanel = Panel::Panel6;

private:
    void ringArrow(Ring ring, bool right);
};

} // namespace bm::game
