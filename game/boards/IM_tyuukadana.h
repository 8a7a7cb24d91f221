#pragma once
// IM_tyuukadana: the mark board of the Chinese shelf; 4 positions of 6 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_tyuukadana : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_tyuukadana";
    static void bind(ClassBuilder<IM_tyuukadana>& b);
    enum class Mark { Mark1, Mark2, Mark3, Mark4, Mark5, Mark6 };
    static constexpr std::array<Mark, 4> kAnswer = {Mark::Mark2, Mark::Mark6, Mark::Mark4,
                                                    Mark::Mark3};

    IM_tyuukadana() : MarkBoard(Flag::image_tyuukadana, 6, markValues(kAnswer)) {}
};

} // namespace bm::game
