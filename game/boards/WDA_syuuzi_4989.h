/*
 * Solves its flag when four labels read 7, 8, 1, 2 and gotItem holds for syuuzi.
 */
#pragma once
// WDA_syuuzi_4989: the checker of the maxim's number.
#include "game/boards/WordChecker.h"
#include "game/inventory/ItemBox.h"

namespace bm::game {

class WDA_syuuzi_4989 : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_syuuzi_4989";
    static void bind(ClassBuilder<WDA_syuuzi_4989>& b);
    WDA_syuuzi_4989() : WordChecker(Flag::word_syuuzi_4989, {"7", "8", "1", "2"}) {}

protected:
    bool precondition() override { return gotItem(ItemType::syuuzi); }
    // Runs between the passed checks and solveSteps, so the item is spent on a right answer and
    // not on a failed try.
    void useItem() override { useUp(ItemType::syuuzi, &ItemBox::UseSelectokakugen); }
};

} // namespace bm::game
