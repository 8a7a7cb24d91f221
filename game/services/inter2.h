#pragma once
// inter2: the title's continue through an interstitial; with none loaded the game continues
// at once, else after the player closes it.
#include "game/services/InterstitialPlacement.h"

namespace bm::game {

class inter2 : public InterstitialPlacement {
public:
    static constexpr const char* kClass = "inter2";
    static void bind(ClassBuilder<inter2>& b);
    void ShowINTER();

protected:
    void HandleOnAdClosed() override;
    const char* placementName() const override { return kClass; }
};

} // namespace bm::game
