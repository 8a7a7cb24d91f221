/*
 * Gives the shared mark board its answer and an item gate: without sumaho2 a matching press
 * changes its mark but solves nothing, and a solve uses the item up.
 */
#pragma once
// IM_peyoey: the mark board of the jar; 5 positions of 3 marks.
#include "game/boards/MarkBoard.h"
#include "game/inventory/ItemBox.h"

namespace bm::game {

class IM_peyoey : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_peyoey";
    static void bind(ClassBuilder<IM_peyoey>& b);
    enum class Mark { Mark1, Mark2, Mark3 };
    // As numbers from 0 the answer is 1, 0, 2, 0, 1.
    static constexpr std::array<Mark, 5> kAnswer = {Mark::Mark2, Mark::Mark1, Mark::Mark3,
                                                    Mark::Mark1, Mark::Mark2};

    IM_peyoey() : MarkBoard(Flag::image_peyoey, 3, markValues(kAnswer)) {}

protected:
    bool precondition() override { return gotItem(ItemType::sumaho2); }
    void useItem() override { useUp(ItemType::sumaho2, &ItemBox::UseSelectosumaho2); }
};

} // namespace bm::game
