#pragma once
// The app-open manager: holds the loaded app-open advertisement, whether one is being
// shown and when (UTC, by the wall clock) it was loaded. An advertisement is available for
// 4 hours after its load.
#include "engine/services/ads.h"

#include <memory>

namespace bm {
class Engine;
}

namespace bm::game {

class AppOpenAdManager {
public:
    static constexpr double kExpirySeconds = 4 * 3600;

    explicit AppOpenAdManager(Engine& engine) : engine_(engine) {}
    void LoadAd();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();
    bool isShowingAd() const { return isShowingAd_; }

private:
    Engine& engine_;
    std::unique_ptr<Ad> loading_; // the request under way
    std::unique_ptr<Ad> ad_;      // the loaded advertisement
    double loadTime_ = 0;
    bool isShowingAd_ = false;
};

} // namespace bm::game
