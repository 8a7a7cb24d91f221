#pragma once
// IM_byoubu: the mark board of the folding screen; 5 positions of 3 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_byoubu : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_byoubu";
    static void bind(ClassBuilder<IM_byoubu>& b);
    enum class Mark { Mark1, Mark2, Mark3 };
    static constexpr std::array<Mark, 5> kAnswer = {Mark::Mark3, Mark::Mark2, Mark::Mark1,
                                                    Mark::Mark1, Mark::Mark3};

    IM_byoubu() : MarkBoard(Flag::image_byoubu, 3, markValues(kAnswer)) {}
};

} // namespace bm::game
