#pragma once
// inter3: back to the title through an interstitial; with none loaded it goes at once.
#include "game/services/InterstitialPlacement.h"

namespace bm::game {

class inter3 : public InterstitialPlacement {
public:
    static constexpr const char* kClass = "inter3";
    static void bind(ClassBuilder<inter3>& b);
    void ShowINTER();

protected:
    void HandleOnAdClosed() override;
    const char* placementName() const override { return kClass; }
};

} // namespace bm::game
