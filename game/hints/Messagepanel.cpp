/*
 * Shows the hint or the answer of the current step. The step is worked out afresh from the saved
 * flags on each call, so no step is remembered between calls. ShowPanel sets the step's flag, and
 * showANSWER later reads that flag to choose between the two answer buttons. When progress moves
 * on to a step whose flag is not set, the answer is locked again.
 */
#include "game/hints/Messagepanel.h"

#include "engine/runtime/engine.h"
#include "game/progress/savemanage.h"

namespace bm::game {

namespace {
void setText(SceneObject* label, const std::string& text) {
    if (label) label->setText(text);
}
} // namespace

void Messagepanel::start() {
    hide(answerbuttonON);
    hide(secondhinto2);
    hide(secondhinto);
    for (SceneObject* p : pictures()) hide(p);
}

const HintStep* Messagepanel::currentStep() const {
    return steps_ ? steps_->current(HintFlags::read(engine().instance<savemanage>())) : nullptr;
}

// Must keep the order of kAnswerPictures, because picture() matches a name there and takes the
// object at the same index.
std::array<SceneObject*, kAnswerPictures.size()> Messagepanel::pictures() const {
    return {hinto1_sensu, hinto1_bunryou, hinto1_kasa,       hinto1_menu,  hinto1_hasi,
            hinto1_ramp,  hinto1_mazyan,  hinto1_greenpeace, hinto1_kingyo};
}

SceneObject* Messagepanel::picture(const std::string& name) const {
    auto all = pictures();
    for (std::size_t i = 0; i < kAnswerPictures.size(); ++i)
        if (name == kAnswerPictures[i]) return all[i];
    return nullptr;
}

void Messagepanel::ShowPanel() {
    hide(hintomenue);
    show(secondhinto);
    const HintStep* step = currentStep();
    if (!step) {
        engine().log().line("Messagepanel: no hint steps");
        return;
    }
    setText(messageText, step->hint);
    // Set only after a step was found; this is what lets showANSWER unlock the answer for the same
    // step.
    if (auto* store = engine().instance<savemanage>()) store->SetGimmickFlag(step->flag());
}

void Messagepanel::answerpanel() {
    hide(hintomenue);
    show(secondhinto2);
    // The texts are cleared before the step is looked up, so a missing table or a step without an
    // answer does not leave an earlier step's words on show.
    setText(messageText2, "");
    setText(messageText3, "");
    setText(messageText4, "");
    const HintStep* step = currentStep();
    if (!step) {
        engine().log().line("Messagepanel: no hint steps");
        return;
    }
    setText(messageText2, step->explanation);
    if (!step->answer.empty()) setText(messageText3, step->answer);
    // Pictures of other steps stay as they are until the panels are closed.
    if (!step->picture.empty()) show(picture(step->picture));
}

// Starts from the locked state, so a missing step or store, or an unset step flag, leaves the
// answer locked.
void Messagepanel::showANSWER() {
    hide(answerbuttonON);
    show(answerbuttonOFF);
    const HintStep* step = currentStep();
    auto* store = engine().instance<savemanage>();
    if (step && store && store->GetGimmickFlag(step->flag())) {
        show(answerbuttonON);
        hide(answerbuttonOFF);
    }
}

// Hides all nine pictures, since answerpanel does not record which ones it has shown.
void Messagepanel::SecondHintPanelHide() {
    hide(secondhinto2);
    hide(secondhinto);
    for (SceneObject* p : pictures()) hide(p);
}

void Messagepanel::bind(ClassBuilder<Messagepanel>& c) {
    c.singleton();
    c.op<&Messagepanel::ShowPanel>()
        .op<&Messagepanel::answerpanel>()
        .op<&Messagepanel::showANSWER>()
        .op<&Messagepanel::SecondHintPanelHide>()
        .field<&Messagepanel::hintomenue>()
        .field<&Messagepanel::secondhinto>()
        .field<&Messagepanel::secondhinto2>()
        .field<&Messagepanel::messageText>(Need::Text)
        .field<&Messagepanel::messageText2>(Need::Text)
        .field<&Messagepanel::messageText3>(Need::Text)
        .field<&Messagepanel::messageText4>(Need::Text)
        .field<&Messagepanel::answerbuttonOFF>()
        .field<&Messagepanel::answerbuttonON>()
        .field<&Messagepanel::hinto1_sensu>()
        .field<&Messagepanel::hinto1_bunryou>()
        .field<&Messagepanel::hinto1_kasa>()
        .field<&Messagepanel::hinto1_menu>()
        .field<&Messagepanel::hinto1_hasi>()
        .field<&Messagepanel::hinto1_ramp>()
        .field<&Messagepanel::hinto1_mazyan>()
        .field<&Messagepanel::hinto1_greenpeace>()
        .field<&Messagepanel::hinto1_kingyo>();
    // HintSteps needs its own reader and writer: the scene holds an asset name, while the panel
    // keeps the decoded table.
    c.custom("HintSteps", &Messagepanel::readStepsField, &Messagepanel::hintStepsName);
}

Status Messagepanel::readStepsField(const json& v, LoadContext& ctx) {
    auto name = asString(v);
    if (!name) return Error{"expected the name of a data asset"};
    const std::string file = ctx.assetFile(*name);
    // file is passed on only to name the asset in the errors of readHintSteps.
    auto table = ctx.decodedAsset<HintSteps>("HintSteps", *name,
                                             [&](const json& a) { return readHintSteps(a, file); });
    if (!table) return table.error();
    // Both members change only after the table was read, so a failed read leaves the earlier table
    // and name together.
    steps_ = std::move(*table);
    stepsName_ = *name;
    return {};
}

} // namespace bm::game
