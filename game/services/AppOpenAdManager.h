#pragma once
// The app-open manager: one object shared by every scene, kept by the engine. It holds the
// loaded app-open advertisement, whether one is being shown and when (UTC, by the wall clock)
// it was loaded; an advertisement is available for 4 hours after its load. Once the main
// scene has started it listens to the app's state and shows the advertisement on every
// return to the foreground, in whichever scene the player is.
#include "engine/services/ads.h"

#include <cstdint>
#include <memory>

namespace bm {
class Engine;
}

namespace bm::game {

class AppOpenAdManager {
public:
    static constexpr double kExpirySeconds = 4 * 3600;

    // The engine's one manager, made on first use.
    static AppOpenAdManager& shared(Engine& engine);

    explicit AppOpenAdManager(Engine& engine) : engine_(engine) {}
    ~AppOpenAdManager();
    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

    void LoadAd();
    bool IsAdAvailable() const;
    // Shows the advertisement if one is available. One found expired is dropped and a new
    // one loaded, so that the next return can show it.
    void ShowAdIfAvailable();
    bool isShowingAd() const { return isShowingAd_; }
    // Starts listening to the app's state (once; later calls change nothing).
    void listenToAppState();

private:
    void OnAppStateChanged(bool foreground);
    Engine& engine_;
    std::unique_ptr<Ad> loading_; // the request under way
    std::unique_ptr<Ad> ad_;      // the loaded advertisement
    double loadTime_ = 0;
    bool isShowingAd_ = false;
    std::uint64_t subscription_ = 0;
};

} // namespace bm::game
