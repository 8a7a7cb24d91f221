#pragma once
// IM_greenpeace: the mark board of the green peas; 3 positions of 8 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_greenpeace : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_greenpeace";
    static void bind(ClassBuilder<IM_greenpeace>& b);
    enum class Mark { Mark1, Mark2, Mark3, Mark4, Mark5, Mark6, Mark7, Mark8 };
    static constexpr std::array<Mark, 3> kAnswer = {Mark::Mark3, Mark::Mark6, Mark::Mark7};

    IM_greenpeace() : MarkBoard(Flag::image_greenpeace, 8, markValues(kAnswer)) {}
};

} // namespace bm::game
