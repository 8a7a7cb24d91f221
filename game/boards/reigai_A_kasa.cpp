#include "game/boards/reigai_A_kasa.h"

namespace bm::game {

void registerreigai_A_kasa(Registry& r) {
    auto b = registerClass<reigai_A_kasa>(r, reigai_A_kasa::kClass);
    addFrameFields(b).op("CheckClear", &reigai_A_kasa::CheckClear).op("DelayMethod1", &reigai_A_kasa::DelayMethod1);
    b
        .field("answer1", &reigai_A_kasa::answer1)
        .field("answer2", &reigai_A_kasa::answer2)
        .field("answer3", &reigai_A_kasa::answer3)
        .field("answer5", &reigai_A_kasa::answer5)
        .field("answer6", &reigai_A_kasa::answer6)
        .field("answer7", &reigai_A_kasa::answer7);
}

} // namespace bm::game
