/*
 * Copies the store's progress flags into one snapshot, so that a walk over the hint steps tests a
 * single state.
 */
#include "game/hints/HintFlags.h"

#include "game/progress/savemanage.h"

namespace bm::game {

HintFlags HintFlags::read(savemanage* store) {
    HintFlags f;
    if (!store) return f;
    for (int i = 0; i < kGotKinds; ++i)
        f.got[static_cast<std::size_t>(i)] = store->GetGetItemFlag(static_cast<ItemType>(i));
    for (int i = 0; i < kUsedKinds; ++i)
        f.used[static_cast<std::size_t>(i)] = store->GetUseItemFlag(static_cast<ItemType>(i));
    for (int i = 0; i < kGimmicks; ++i)
        f.gimmick[static_cast<std::size_t>(i)] = store->GetGimmickFlag(static_cast<Flag>(i));
    f.stagesave2 = store->GetGimmickFlag(Flag::stagesave2);
    return f;
}

bool HintFlags::gimmickFlag(int flag) const {
    // stagesave2 is answered first because it is kept outside the array; a value such as -1 then
    // fails the range test before indexing.
    if (flag == static_cast<int>(Flag::stagesave2)) return stagesave2;
    return flag >= 0 && flag < kGimmicks && gimmick[static_cast<std::size_t>(flag)];
}

} // namespace bm::game
