#pragma once
// ReportBugs: the bug-report form. Posts "[Fernwhistle]" and the player's text as one
// URL-encoded field to the configured endpoint and shows the done or the failed panel.
#include "engine/scene/behaviour.h"

namespace bm::game {

class ReportBugs : public Behaviour {
public:
    static constexpr const char* kClass = "ReportBugs";
    static void bind(ClassBuilder<ReportBugs>& b);
    static constexpr const char* kTag = "[Fernwhistle]";

    void start() override;
    void Ontextup();
    void OnClick();
    void Onback();

    SceneObject* ReportText = nullptr;
    SceneObject* inputField = nullptr; // the object of ReportText with the input field
    SceneObject* ReportConfirmation = nullptr;
    SceneObject* ReportCloseConfirmation = nullptr;
    SceneObject* ReportErrorConfirmation = nullptr;

private:
    RoutineStep ConnectAndReport();
};

} // namespace bm::game
