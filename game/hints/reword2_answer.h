#pragma once
// reword2_answer: the rewarded placement of the answer; its reward opens the answer panel.
#include "game/hints/reword_placement.h"

namespace bm::game {

class reword2_answer : public RewordPlacement {
public:
    static constexpr const char* kClass = "reword2_answer";
    static void bind(ClassBuilder<reword2_answer>& b);

protected:
    const char* placementName() const override { return kClass; }
    const char* unitSetting() const override { return "ads.rewardedAnswerId"; }
    const char* panelOp() const override { return "answerpanel"; }
    bool requestBeforePanel() const override { return true; }
};

} // namespace bm::game
