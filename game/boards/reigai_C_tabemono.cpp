/*
 * Registers the cell's click and its three state objects, which states() lists from iti to san.
 */
#include "game/boards/reigai_C_tabemono.h"

namespace bm::game {

void reigai_C_tabemono::bind(ClassBuilder<reigai_C_tabemono>& b) {
    b.op<&reigai_C_tabemono::OnClick>()
        .field<&reigai_C_tabemono::iti>()
        .field<&reigai_C_tabemono::ni>()
        .field<&reigai_C_tabemono::san>();
}

} // namespace bm::game
