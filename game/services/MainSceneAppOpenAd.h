#pragma once
// MainSceneAppOpenAd: loads an app-open advertisement when the main scene starts and shows
// it whenever the app comes back to the foreground, while this object lives.
#include "engine/scene/behaviour.h"
#include "game/services/AppOpenAdManager.h"

#include <cstdint>
#include <memory>

namespace bm::game {

class MainSceneAppOpenAd : public Behaviour {
public:
    static constexpr const char* kClass = "MainSceneAppOpenAd";
    static void bind(ClassBuilder<MainSceneAppOpenAd>& b);
    ~MainSceneAppOpenAd() override;
    void awake() override;
    void start() override;
    void OnAppStateChanged(bool foreground);
    AppOpenAdManager* manager() { return manager_.get(); }

private:
    std::unique_ptr<AppOpenAdManager> manager_;
    std::uint64_t subscription_ = 0;
};

} // namespace bm::game
