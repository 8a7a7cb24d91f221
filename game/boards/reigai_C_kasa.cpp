#include "game/boards/reigai_C_kasa.h"

namespace bm::game {

void registerreigai_C_kasa(Registry& r) {
    registerClass<reigai_C_kasa>(r, reigai_C_kasa::kClass)
        .op("OnClick", &reigai_C_kasa::OnClick)
        .field("iti", &reigai_C_kasa::iti)
        .field("ni", &reigai_C_kasa::ni)
        .field("san", &reigai_C_kasa::san)
        .field("yon", &reigai_C_kasa::yon);
}

} // namespace bm::game
