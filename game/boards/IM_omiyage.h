#pragma once
// IM_omiyage: the mark board of the souvenirs; 5 positions of 5 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_omiyage : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_omiyage";
    static void bind(ClassBuilder<IM_omiyage>& b);
    enum class Mark { Mark1, Mark2, Mark3, Mark4, Mark5 };
    static constexpr std::array<Mark, 5> kAnswer = {Mark::Mark4, Mark::Mark1, Mark::Mark4,
                                                    Mark::Mark4, Mark::Mark5};

    IM_omiyage() : MarkBoard(Flag::image_omiyage, 5, markValues(kAnswer)) {}
};

} // namespace bm::game
