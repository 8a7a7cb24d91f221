/*
 * Gives the shared mark board its answer and an item gate: matching marks solve it only if gotItem
 * reports makimono, and the solve then uses that item up.
 */
#pragma once
// IM_bunryou: the mark board of the quantities; 4 positions of 4 marks.
#include "game/boards/MarkBoard.h"
#include "game/inventory/ItemBox.h"

namespace bm::game {

class IM_bunryou : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_bunryou";
    static void bind(ClassBuilder<IM_bunryou>& b);
    enum class Mark { Mark1, Mark2, Mark3, Mark4 };
    // Enumerators count from 0, so the board compares against 2, 1, 1, 3.
    static constexpr std::array<Mark, 4> kAnswer = {Mark::Mark3, Mark::Mark2, Mark::Mark2,
                                                    Mark::Mark4};

    IM_bunryou() : MarkBoard(Flag::image_bunryou, 4, markValues(kAnswer)) {}

protected:
    bool precondition() override { return gotItem(ItemType::makimono); }
    void useItem() override { useUp(ItemType::makimono, &ItemBox::UseSelectmakimono); }
};

} // namespace bm::game
