#pragma once
// WDA_trust: the checker of the television's word.
#include "game/boards/WordChecker.h"

namespace bm::game {

class WDA_trust : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_trust";
    static void bind(ClassBuilder<WDA_trust>& b);
    WDA_trust() : WordChecker(Flag::word_terebi_trust, {"T", "R", "U", "S", "T"}) {}

protected:
    bool precondition() override { return usedItem(ItemType::terebirimokon); }
};

} // namespace bm::game
