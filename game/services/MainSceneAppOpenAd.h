#pragma once
// MainSceneAppOpenAd: when the main scene starts, asks the shared app-open manager for an
// advertisement and has it listen to the app's state; the manager lives on across scenes.
#include "engine/scene/behaviour.h"
#include "game/services/AppOpenAdManager.h"

namespace bm::game {

class MainSceneAppOpenAd : public Behaviour {
public:
    static constexpr const char* kClass = "MainSceneAppOpenAd";
    static void bind(ClassBuilder<MainSceneAppOpenAd>& b);
    void start() override;
    AppOpenAdManager& manager();
};

} // namespace bm::game
