/*
 * Registers the checker's frame, its two operations and its state objects.
 */
#include "game/boards/reigai_A_tabemono.h"

namespace bm::game {

void reigai_A_tabemono::bind(ClassBuilder<reigai_A_tabemono>& b) {
    addFrameFields(b).op<&reigai_A_tabemono::CheckClear>().op<&reigai_A_tabemono::DelayMethod1>();
    // Keep these five in step with answerObjects(), where an unbound field would keep its nullptr
    // default.
    b.field<&reigai_A_tabemono::answer1>()
        .field<&reigai_A_tabemono::answer2>()
        .field<&reigai_A_tabemono::answer3>()
        .field<&reigai_A_tabemono::answer4>()
        .field<&reigai_A_tabemono::answer5>();
}

} // namespace bm::game
