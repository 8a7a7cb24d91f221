#include "game/boards/reigai_A_tabemono.h"

namespace bm::game {

void registerreigai_A_tabemono(Registry& r) {
    auto b = registerClass<reigai_A_tabemono>(r, reigai_A_tabemono::kClass);
    addFrameFields(b).op("CheckClear", &reigai_A_tabemono::CheckClear).op("DelayMethod1", &reigai_A_tabemono::DelayMethod1);
    b
        .field("answer1", &reigai_A_tabemono::answer1)
        .field("answer2", &reigai_A_tabemono::answer2)
        .field("answer3", &reigai_A_tabemono::answer3)
        .field("answer4", &reigai_A_tabemono::answer4)
        .field("answer5", &reigai_A_tabemono::answer5);
}

} // namespace bm::game
