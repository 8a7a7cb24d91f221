/*
 * Requests a rewarded advertisement ahead of time and routes its events back into the placement.
 * The start step makes the first request, and a close or a failed show makes the next, so a later
 * tap can find one loaded. The reward and the close are separate events: the panel opens from the
 * first, the music comes back from the second. The subclasses supply the unit setting, the name,
 * the panel operation and the order used when nothing is loaded.
 */
#include "game/hints/reword_placement.h"

#include "engine/runtime/engine.h"
#include "game/hints/reword.h"
#include "game/hints/reword2_answer.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void RewordPlacement::start() {
    engine().ads().initialize({});
    RequestReward();
}

void RewordPlacement::RequestReward() {
    // The new advertisement replaces the one before, which is destroyed with its handle.
    rewardedAd = engine().ads().create(AdFormat::Rewarded, engine().settings().get(unitSetting()),
                                       placementName());
    // The callbacks capture a bare this, which fits because the placement owns the advertisement.
    // They are attached before load(), so an event raised during loading already finds its
    // handler.
    AdEvents ev;
    ev.loaded = [this] { HandleRewardedAdLoaded(); };
    ev.opening = [this] { HandleRewardedAdOpening(); };
    ev.failedToShow = [this](const std::string&) { HandleRewardedAdFailedToShow(); };
    ev.reward = [this] { HandleUserEarnedReward(); };
    ev.closed = [this] { HandleRewardedAdClosed(); };
    rewardedAd->setEvents(std::move(ev));
    rewardedAd->load();
}

void RewordPlacement::ShowReawrd() {
    // rewardedAd is null until the first request, and after that it may still be loading; both
    // cases take the panel path below.
    if (rewardedAd && rewardedAd->isLoaded()) {
        hide(musicbgm);
        rewardedAd->show();
        return;
    }
    if (requestBeforePanel()) {
        RequestReward();
        show(kakuninnpanel);
    } else {
        show(kakuninnpanel);
        RequestReward();
    }
}

void RewordPlacement::HandleUserEarnedReward() { engine().callInstance("Messagepanel", panelOp()); }

void RewordPlacement::HandleRewardedAdFailedToShow() {
    engine().callInstance("Messagepanel", panelOp());
    // No close follows a failed show: give the music back and ask for the next advertisement
    // here, as the close would, so the music and the next ask do not stay lost.
    RequestReward();
    if (isShown(musichanteion)) show(musicbgm);
    engine().log().line("HandleRewardedAdFailedToShow event received with message: ");
}

void RewordPlacement::HandleRewardedAdClosed() {
    sound::effect(engine(), 2);
    RequestReward();
    if (isShown(musichanteion)) show(musicbgm);
    engine().log().line("HandleRewardedAdClosed event received");
}

void RewordPlacement::HandleRewardedAdLoaded() {
    engine().log().line("HandleRewardedAdLoaded event received");
}

void RewordPlacement::HandleRewardedAdOpening() {
    engine().log().line("HandleRewardedAdOpening event received");
}

// The body stands in this source file, so a further placement class needs its own explicit
// instantiation below or its bind() will not link.
template <class T> void bindRewordPlacement(ClassBuilder<T>& b) {
    b.template op<&T::ShowReawrd>()
        .template op<&T::HandleRewardedAdLoaded>()
        .template op<&T::HandleRewardedAdOpening>()
        .template op<&T::HandleRewardedAdFailedToShow>()
        .template op<&T::HandleUserEarnedReward>()
        .template op<&T::HandleRewardedAdClosed>()
        .template field<&T::kakuninnpanel>()
        .template field<&T::musicbgm>()
        .template field<&T::musichanteion>();
}

template void bindRewordPlacement<reword>(ClassBuilder<reword>&);
template void bindRewordPlacement<reword2_answer>(ClassBuilder<reword2_answer>&);

} // namespace bm::game
