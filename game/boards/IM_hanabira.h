#pragma once
// IM_hanabira: the mark board of the petals; 5 positions of 5 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_hanabira : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_hanabira";
    static void bind(ClassBuilder<IM_hanabira>& b);
    enum class Mark { Mark1, Mark2, Mark3, Mark4, Mark5 };
    static constexpr std::array<Mark, 5> kAnswer = {Mark::Mark4, Mark::Mark1, Mark::Mark4,
                                                    Mark::Mark4, Mark::Mark5};

    IM_hanabira() : MarkBoard(Flag::image_hanabira, 5, markValues(kAnswer)) {}
};

} // namespace bm::game
