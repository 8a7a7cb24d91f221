/*
 * Declares the title screen's behaviour: operations and object pointers that bind exposes, and one
 * private helper shared by both start buttons.
 */
#pragma once
// hazimekaratuzukikara: the title screen. Chooses between a fresh start and a continue.
#include "engine/scene/behaviour.h"

namespace bm::game {

class hazimekaratuzukikara : public Behaviour {
public:
    static constexpr const char* kClass = "hazimekaratuzukikara";
    static void bind(ClassBuilder<hazimekaratuzukikara>& b);
    void start() override;

    void OnStartButton();
    void OnStartButton2();
    void CancelButton();
    void OnContinuButton();
    void Dateoffstart();
    void LineButton();
    void anothergameButton();
    void DelayMethod2();
    void DelayMethod5();

    // No method of the class assigns these pointers; bind lists them as fields, and the code only
    // shows or hides their objects.
    SceneObject* startButton = nullptr;
    SceneObject* continueButton = nullptr;
    SceneObject* osirase = nullptr;
    SceneObject* kakuninPanel = nullptr;
    SceneObject* titlemenu = nullptr;
    SceneObject* tracckingmenu = nullptr;
    SceneObject* Title = nullptr;
    SceneObject* Taptostart_text = nullptr;

private:
    // Not listed in bind, since it replaces the save data without a question.
    void freshStart();
};

} // namespace bm::game
