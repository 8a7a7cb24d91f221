#pragma once
// reword: the rewarded placement of the hint; its reward opens the hint panel.
#include "game/hints/reword_placement.h"

namespace bm::game {

class reword : public RewordPlacement {
public:
    static constexpr const char* kClass = "reword";
    static void bind(ClassBuilder<reword>& b);

protected:
    const char* placementName() const override { return kClass; }
    const char* unitSetting() const override { return "ads.rewardedHintId"; }
    const char* panelOp() const override { return "ShowPanel"; }
    bool requestBeforePanel() const override { return false; }
};

} // namespace bm::game
