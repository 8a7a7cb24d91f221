/*
 * Registers the cell's click and its four state objects, which states() lists from iti to yon.
 */
#include "game/boards/reigai_C_kasa.h"

namespace bm::game {

void reigai_C_kasa::bind(ClassBuilder<reigai_C_kasa>& b) {
    b.op<&reigai_C_kasa::OnClick>()
        .field<&reigai_C_kasa::iti>()
        .field<&reigai_C_kasa::ni>()
        .field<&reigai_C_kasa::san>()
        .field<&reigai_C_kasa::yon>();
}

} // namespace bm::game
