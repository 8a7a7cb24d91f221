/*
 * Solves its flag when four labels read 2, 3, 7, 5 and gotItem holds for kami_hinto.
 */
#pragma once
// WDA_kagami_suuzi: the checker of the mirror's number.
#include "game/boards/WordChecker.h"
#include "game/inventory/ItemBox.h"

namespace bm::game {

class WDA_kagami_suuzi : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_kagami_suuzi";
    static void bind(ClassBuilder<WDA_kagami_suuzi>& b);
    WDA_kagami_suuzi() : WordChecker(Flag::word_kagami_suuzi, {"2", "3", "7", "5"}) {}

protected:
    bool precondition() override { return gotItem(ItemType::kami_hinto); }
    // CheckClear calls this after the digits and the precondition have passed, so a wrong number
    // leaves the item alone.
    void useItem() override { useUp(ItemType::kami_hinto, &ItemBox::UseSelectokami); }
};

} // namespace bm::game
