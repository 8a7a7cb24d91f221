/*
 * Handles a counter press: the digit advances before the label is written, so with top 9, 9 shows
 * 0.
 */
#include "game/boards/DigitCounter.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

#include <string>

namespace bm::game {

void DigitCounter::OnClick() {
    sound::effect(engine(), sound_);
    number = number + 1 > top_ ? 0 : number + 1;
    if (numberText) numberText->setText(std::to_string(number));
}

} // namespace bm::game
