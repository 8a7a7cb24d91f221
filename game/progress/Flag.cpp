/*
 * Builds the name table of the flags once, in the order of the enumeration's values.
 */
#include "game/progress/Flag.h"

#include <string>

namespace bm::game {

const EnumDef& flagEnum() {
    static const EnumDef def = [] {
        EnumDef d{"savemanage.Flag",
                  {
#define BM_X(n) #n,
                      BM_NAMED_FLAGS(BM_X)
#undef BM_X
                  }};
        // Position must equal value: after the 61 named flags, savefile1 lands at 61 and
        // stagesave1 at 155.
        for (int n = 1; n <= 94; ++n) d.members.push_back("savefile" + std::to_string(n));
        for (int n = 1; n <= 4; ++n) d.members.push_back("stagesave" + std::to_string(n));
        d.members.push_back("TracckingSave");
        return d;
    }();
    return def;
}

} // namespace bm::game
