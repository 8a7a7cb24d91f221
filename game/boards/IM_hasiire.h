#pragma once
// IM_hasiire: the mark board of the chopstick holder; 6 positions of 3 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_hasiire : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_hasiire";
    static void bind(ClassBuilder<IM_hasiire>& b);
    enum class Mark { Mark1, Mark2, Mark3 };
    static constexpr std::array<Mark, 6> kAnswer = {Mark::Mark2, Mark::Mark2, Mark::Mark1,
                                                    Mark::Mark1, Mark::Mark3, Mark::Mark2};

    IM_hasiire() : MarkBoard(Flag::image_hasiire, 3, markValues(kAnswer)) {}

protected:
    bool precondition() override { return usedItem(ItemType::doraiba); }
};

} // namespace bm::game
