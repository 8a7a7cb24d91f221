#include "game/boards/reigai_C_tabemono.h"

namespace bm::game {

void registerreigai_C_tabemono(Registry& r) {
    registerClass<reigai_C_tabemono>(r, reigai_C_tabemono::kClass)
        .op("OnClick", &reigai_C_tabemono::OnClick)
        .field("iti", &reigai_C_tabemono::iti)
        .field("ni", &reigai_C_tabemono::ni)
        .field("san", &reigai_C_tabemono::san);
}

} // namespace bm::game
