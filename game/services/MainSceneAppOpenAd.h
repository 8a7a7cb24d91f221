#pragma once
// MainSceneAppOpenAd: when the main scene starts, asks the shared app-open manager for an
// advertisement and has it listen to the app's state; the manager lives on across scenes.
#include "engine/scene/behaviour.h"
#include "game/services/AppOpenAdManager.h"

namespace bm {
class Registry;
}

namespace bm::game {

class MainSceneAppOpenAd : public Behaviour {
  public:
    static constexpr const char* kClass = "MainSceneAppOpenAd";
    void awake() override;
    void start() override;
    AppOpenAdManager& manager();
};

void registerMainSceneAppOpenAd(Registry& r);

} // namespace bm::game
