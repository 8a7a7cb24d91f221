/*
 * Registers the checker's frame, its two operations and its state objects.
 */
#include "game/boards/reigai_A_kasa.h"

namespace bm::game {

void reigai_A_kasa::bind(ClassBuilder<reigai_A_kasa>& b) {
    addFrameFields(b).op<&reigai_A_kasa::CheckClear>().op<&reigai_A_kasa::DelayMethod1>();
    // The numbering skips answer4; these six are the same objects answerObjects() returns.
    b.field<&reigai_A_kasa::answer1>()
        .field<&reigai_A_kasa::answer2>()
        .field<&reigai_A_kasa::answer3>()
        .field<&reigai_A_kasa::answer5>()
        .field<&reigai_A_kasa::answer6>()
        .field<&reigai_A_kasa::answer7>();
}

} // namespace bm::game
