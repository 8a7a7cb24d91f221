#pragma once
// IM_sensu: the mark board of the folding fans; 5 positions of 6 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_sensu : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_sensu";
    static void bind(ClassBuilder<IM_sensu>& b);
    enum class Mark { Mark1, Mark2, Mark3, Mark4, Mark5, Mark6 };
    static constexpr std::array<Mark, 5> kAnswer = {Mark::Mark6, Mark::Mark2, Mark::Mark3,
                                                    Mark::Mark5, Mark::Mark2};

    IM_sensu() : MarkBoard(Flag::image_sensu, 6, markValues(kAnswer)) {}

protected:
    bool precondition() override { return usedItem(ItemType::tama); }
};

} // namespace bm::game
