/*
 * Sends the player's bug report and leads through its panels. start finds the input field,
 * Ontextup opens the confirmation, and OnClick starts the routine that posts the text. The outcome
 * swaps the confirmation for the done or the failed panel, and Onback clears the text and closes
 * all three.
 */
#include "game/services/ReportBugs.h"

#include "engine/runtime/engine.h"
#include "engine/services/http_encoding.h"

#include <memory>

namespace bm::game {

// ReportText may be the field itself or its parent: it is tried first, then its direct children in
// order, and the first with an input wins. Deeper levels are not searched.
void ReportBugs::start() {
    inputField = nullptr;
    if (ReportText && ReportText->input) {
        inputField = ReportText;
    } else if (ReportText) {
        for (auto& c : ReportText->children())
            if (c->input) {
                inputField = c.get();
                break;
            }
    }
    if (ReportText && !inputField)
        engine().log().line("ReportBugs: " + ReportText->path() + " has no text input field");
}

void ReportBugs::Ontextup() { show(ReportConfirmation); }

void ReportBugs::OnClick() { startRoutine(ConnectAndReport()); }

void ReportBugs::Onback() {
    if (inputField) inputField->setText("");
    hide(ReportConfirmation);
    hide(ReportErrorConfirmation);
    hide(ReportCloseConfirmation);
}

RoutineStep ReportBugs::ConnectAndReport() {
    // The call lives in the routine: when the routine ends, early or not, it is released.
    auto call = std::make_shared<std::unique_ptr<HttpCall>>();
    // Works as a small state machine: with no call yet it sends one, then returns 0.0 to be run
    // again until the call is done, and nullopt ends it. The call sits behind a shared_ptr because
    // capturing a unique_ptr directly would make the lambda impossible to copy.
    return [this, call]() -> std::optional<double> {
        if (!*call) {
            // Without a field the report holds the tag alone.
            std::string text = inputField && inputField->input ? inputField->input->text : "";
            HttpRequest req;
            req.method = "POST";
            req.url = engine().settings().get("bugReport.endpoint");
            req.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
            req.body = formUrlEncode({{engine().settings().get("bugReport.fieldKey"), kTag + text}});
            *call = engine().http().send(std::move(req));
            return 0.0;
        }
        if (!(*call)->done()) return 0.0;
        const HttpResult& r = (*call)->result();
        if (r.outcome == HttpResult::Outcome::Success) {
            engine().log().line("[api]success");
            hide(ReportConfirmation);
            show(ReportCloseConfirmation);
        } else {
            engine().log().line(r.error);
            hide(ReportConfirmation);
            show(ReportErrorConfirmation);
        }
        call->reset();
        return std::nullopt;
    };
}

void ReportBugs::bind(ClassBuilder<ReportBugs>& b) {
    b.op<&ReportBugs::Ontextup>()
        .op<&ReportBugs::OnClick>()
        .op<&ReportBugs::Onback>()
        .field<&ReportBugs::ReportText>()
        .field<&ReportBugs::ReportConfirmation>()
        .field<&ReportBugs::ReportCloseConfirmation>()
        .field<&ReportBugs::ReportErrorConfirmation>();
}

} // namespace bm::game
