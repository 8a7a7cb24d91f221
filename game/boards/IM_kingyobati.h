#pragma once
// IM_kingyobati: the mark board of the goldfish bowl; 5 positions of 4 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_kingyobati : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_kingyobati";
    static void bind(ClassBuilder<IM_kingyobati>& b);
    enum class Mark { Mark1, Mark2, Mark3, Mark4 };
    static constexpr std::array<Mark, 5> kAnswer = {Mark::Mark2, Mark::Mark2, Mark::Mark4,
                                                    Mark::Mark4, Mark::Mark2};

    IM_kingyobati() : MarkBoard(Flag::image_kingyobati, 4, markValues(kAnswer)) {}
};

} // namespace bm::game
