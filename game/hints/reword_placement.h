#pragma once
// What reword and reword2_answer share: one rewarded advertisement kept loaded in advance,
// shown with the music hidden; the reward (or a failure to show) opens a hint panel, and
// with none ready a confirmation panel is shown and a new one requested. A close or a failed
// show gives the music back (with the music switch on) and requests the next one.
#include "engine/scene/behaviour.h"
#include "engine/services/ads.h"

#include <memory>

namespace bm::game {

class RewordPlacement : public Behaviour {
public:
    void start() override;
    void ShowReawrd();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    std::unique_ptr<Ad> rewardedAd;
    SceneObject* kakuninnpanel = nullptr;
    SceneObject* musicbgm = nullptr;
    SceneObject* musichanteion = nullptr;

protected:
    void RequestReward();
    virtual const char* placementName() const = 0;
    virtual const char* unitSetting() const = 0;
    // The Messagepanel operation the reward opens.
    virtual const char* panelOp() const = 0;
    // With no advertisement ready: request first, then the panel (else the other way).
    virtual bool requestBeforePanel() const = 0;
};

// Binds the operations and fields both placements have.
template <class T> void bindRewordPlacement(ClassBuilder<T>& b);

} // namespace bm::game
