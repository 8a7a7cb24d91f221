#pragma once
// Messagepanel: the hint panel and the answer panel. Works out the current hint step from
// the progress flags, shows its hint (recording it in the step flag) or its answer, and
// unlocks the answer button only at a step whose hint was shown.
#include "engine/scene/behaviour.h"
#include "game/hints/HintSteps.h"

#include <array>
#include <string>

namespace bm {
class LoadContext;
}

namespace bm::game {

class Messagepanel : public Behaviour {
public:
    static constexpr const char* kClass = "Messagepanel";
    static void bind(ClassBuilder<Messagepanel>& b);

    void start() override;

    void ShowPanel();
    void answerpanel();
    void showANSWER();
    void SecondHintPanelHide();

    // The current hint step for the flags of this moment; null only without a table.
    const HintStep* currentStep() const;

    SceneObject* answerbuttonOFF = nullptr;
    SceneObject* answerbuttonON = nullptr;
    SceneObject* hinto1_sensu = nullptr;
    SceneObject* hinto1_bunryou = nullptr;
    SceneObject* hinto1_kasa = nullptr;
    SceneObject* hinto1_menu = nullptr;
    SceneObject* hinto1_hasi = nullptr;
    SceneObject* hinto1_ramp = nullptr;
    SceneObject* hinto1_mazyan = nullptr;
    SceneObject* hinto1_greenpeace = nullptr;
    SceneObject* hinto1_kingyo = nullptr;

    // The nine answer pictures in the order of kAnswerPictures.
    std::array<SceneObject*, kAnswerPictures.size()> pictures() const;

private:
    // The scene field HintSteps: the name of the hint path asset, read and kept.
    Status readStepsField(const json& v, LoadContext& ctx);
    json hintStepsName() const { return json(stepsName_); }
    SceneObject* picture(const std::string& name) const;

    SceneObject* hintomenue = nullptr;
    SceneObject* secondhinto = nullptr;
    SceneObject* secondhinto2 = nullptr;
    SceneObject* messageText = nullptr;
    SceneObject* messageText2 = nullptr;
    SceneObject* messageText3 = nullptr;
    SceneObject* messageText4 = nullptr;
    // The scene field HintSteps: the hint path asset, read once per content and shared.
    std::shared_ptr<const HintSteps> steps_;
    std::string stepsName_;
};

} // namespace bm::game
