/*
 * Steps a label through a cycle that must not be empty, taking the label's own text as the current
 * position.
 */
#include "game/boards/CharWheel.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void CharWheel::start() {
    if (numberText) numberText->setText(cycle_.front());
}

void CharWheel::OnClick() {
    sound::effect(engine(), 14);
    if (!numberText || !numberText->text) return;
    const std::string& now = numberText->text->text;
    std::size_t next = 0;
    // Skips the last entry, so it leaves next at 0 and wraps: with A, B, C, a label B gives 2 and
    // C gives 0.
    for (std::size_t i = 0; i + 1 < cycle_.size(); ++i)
        if (cycle_[i] == now) next = i + 1;
    numberText->setText(cycle_[next]);
}

} // namespace bm::game
