#pragma once
// inter1: the once-only interstitial. Shows one interstitial per saved game (flag
// reigai_inter) and requests a new one after each close.
#include "game/services/InterstitialPlacement.h"

namespace bm::game {

class inter1 : public InterstitialPlacement {
public:
    static constexpr const char* kClass = "inter1";
    static void bind(ClassBuilder<inter1>& b);
    void ShowINTER();

protected:
    void HandleOnAdClosed() override;
    const char* placementName() const override { return kClass; }
};

} // namespace bm::game
