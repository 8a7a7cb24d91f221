/*
 * Types sentences into a label piece by piece and offers a button when each is complete.
 * DisplaySentence starts a routine that appends the pieces, while update compares the label with
 * the current sentence to see whether typing is done. The two share no finished flag; the label
 * text itself is the state. OnClickNext moves the index on and starts the next sentence.
 */
#include "game/story/TalkBox.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"
#include "game/story/TAlkMANAGER.h"
#include "game/story/TALKMANAGER0.h"
#include "game/story/TALKMANAGER2.h"
#include "game/story/TextUnits.h"

#include <memory>

namespace bm::game {

bool TalkBox::indexValid() const {
    return i >= 0 && static_cast<std::size_t>(i) < sentences.size();
}

// A missing label reads as empty text, so a non-empty sentence then never counts as complete.
std::string TalkBox::labelText() const {
    return novelText && novelText->text ? novelText->text->text : std::string();
}

void TalkBox::start() {
    hide(animsankaku);
    if (!indexValid()) {
        engine().log().line(classInfo().name + " " + object().path() + ": sentence index " +
                            std::to_string(i) + " is outside its " +
                            std::to_string(sentences.size()) + " sentences");
        return;
    }
    DisplaySentence();
}

void TalkBox::DisplaySentence() {
    if (!indexValid() || !novelText || !novelText->text) return;
    // Sentences are checked when the scene loads, so they always split.
    auto pieces = std::make_shared<std::vector<std::string>>(
        typingPieces(sentences[static_cast<std::size_t>(i)]).value_or(std::vector<std::string>{}));
    // The routine runs on after this method returns, so the pieces and the position are held by
    // shared pointers that it keeps alive.
    auto next = std::make_shared<std::size_t>(0);
    startRoutine([this, pieces, next]() -> std::optional<double> {
        if (*next >= pieces->size()) return std::nullopt;
        const std::string& piece = (*pieces)[(*next)++];
        // An empty piece adds nothing to the label but still takes one kUnitSeconds, so it acts as
        // a pause.
        if (!piece.empty() && novelText && novelText->text)
            novelText->setText(novelText->text->text + piece);
        return kUnitSeconds;
    });
}

void TalkBox::update(double) {
    if (!indexValid()) return;
    // The match must be exact, so the label has to be empty when typing starts; leftover text
    // would keep the buttons away.
    if (labelText() != sentences[static_cast<std::size_t>(i)]) {
        hide(nextBtn);
        return;
    }
    show(animsankaku);
    show(nextBtn);
    if (hasTextSound()) sound::charSEstop(engine());
    // With 3 sentences, index 2 is the last: 2 + 1 == 3, so nextBtn is replaced by
    // Nextepisodebutton.
    if (static_cast<std::size_t>(i) + 1 == sentences.size()) {
        hide(nextBtn);
        show(Nextepisodebutton);
    }
}

void TalkBox::OnClickNext() {
    if (sentences.empty() || i >= static_cast<int>(sentences.size()) - 1) return;
    if (hasTextSound()) sound::charSEstart(engine());
    hide(animsankaku);
    ++i;
    // The routine appends to the label, so the old sentence must be cleared before the next one
    // starts.
    if (novelText) novelText->setText("");
    DisplaySentence();
}

Status TalkBox::readSentences(const json& v, LoadContext&) {
    if (!v.is_array() || v.empty()) return Error{"expected a non-empty list of sentences"};
    std::vector<std::string> out;
    for (std::size_t k = 0; k < v.size(); ++k) {
        auto s = asString(v[k]);
        if (!s)
            return Error{"sentence " + std::to_string(k) + ": expected a string, got " +
                         jsonTypeName(v[k])};
        if (!typingPieces(*s))
            return Error{"sentence " + std::to_string(k) + ": not valid UTF-8 text"};
        out.push_back(*s);
    }
    // The list is replaced only after every entry has passed, so a failed read leaves the old
    // sentences unchanged.
    sentences = std::move(out);
    return {};
}

json TalkBox::sentencesValue() const {
    json out = json::array();
    for (auto& s : sentences) out.push_back(s);
    return out;
}

template <class T> void bindTalkBox(ClassBuilder<T>& b) {
    b.template op<&T::OnClickNext>()
        .template field<&T::novelText>(Need::Text)
        .template field<&T::nextBtn>()
        .template field<&T::Nextepisodebutton>()
        .template field<&T::animsankaku>()
        .custom("sentences", &T::readSentences, &T::sentencesValue)
        .template field<&T::i>();
}

TalkBox* asTalkBox(Behaviour* b) {
    if (!b) return nullptr;
    const std::string& name = b->classInfo().name;
    // The cast below is valid only for classes derived from TalkBox. A new box class must be added
    // to this test, or it yields null.
    bool box = name == TAlkMANAGER::kClass || name == TALKMANAGER0::kClass ||
               name == TALKMANAGER2::kClass;
    return box ? static_cast<TalkBox*>(b) : nullptr;
}

// The template body is in this source file, so each box class needs its own instantiation here, or
// its bind will not link.
template void bindTalkBox<TAlkMANAGER>(ClassBuilder<TAlkMANAGER>&);
template void bindTalkBox<TALKMANAGER0>(ClassBuilder<TALKMANAGER0>&);
template void bindTalkBox<TALKMANAGER2>(ClassBuilder<TALKMANAGER2>&);

} // namespace bm::game
