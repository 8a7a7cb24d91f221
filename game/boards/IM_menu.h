#pragma once
// IM_menu: the mark board of the menu; 4 positions of 7 marks.
#include "game/boards/MarkBoard.h"

namespace bm::game {

class IM_menu : public MarkBoard {
public:
    static constexpr const char* kClass = "IM_menu";
    static void bind(ClassBuilder<IM_menu>& b);
    enum class Mark { Mark1, Mark2, Mark3, Mark4, Mark5, Mark6, Mark7 };
    static constexpr std::array<Mark, 4> kAnswer = {Mark::Mark7, Mark::Mark4, Mark::Mark3,
                                                    Mark::Mark5};

    IM_menu() : MarkBoard(Flag::image_menu, 7, markValues(kAnswer)) {}

    SceneObject* Close2 = nullptr; // the second cover, hidden with the first
    void saveopen() override {
        hide(Close);
        hide(Close2);
    }
    void DelayMethod1() {
        finishSteps();
        hide(Close2);
    }
};

} // namespace bm::game
