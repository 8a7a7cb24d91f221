#pragma once
// The progress flags the hint path reads, all taken at once before any step is tested:
// got flags of item kinds 0 to 33, used flags of 0 to 32, gimmick flags 0 to 25 and stagesave2.
#include "game/progress/Flag.h"
#include "game/progress/ItemType.h"

#include <array>

namespace bm::game {

class savemanage;

struct HintFlags {
    static constexpr int kGotKinds = 34;
    static constexpr int kUsedKinds = 33;
    static constexpr int kGimmicks = 26;

    std::array<bool, kGotKinds> got{};
    std::array<bool, kUsedKinds> used{};
    std::array<bool, kGimmicks> gimmick{};
    bool stagesave2 = false;

    // All false when there is no store.
    static HintFlags read(savemanage* store);

    // The flags a condition may name; a flag outside these is never read.
    static bool readsGot(int kind) { return kind >= 0 && kind < kGotKinds; }
    static bool readsUsed(int kind) { return kind >= 0 && kind < kUsedKinds; }
    static bool readsGimmick(int flag) {
        return (flag >= 0 && flag < kGimmicks) || flag == static_cast<int>(Flag::stagesave2);
    }

    bool gotItem(int kind) const { return readsGot(kind) && got[static_cast<std::size_t>(kind)]; }
    bool usedItem(int kind) const {
        return readsUsed(kind) && used[static_cast<std::size_t>(kind)];
    }
    bool gimmickFlag(int flag) const;
};

} // namespace bm::game
