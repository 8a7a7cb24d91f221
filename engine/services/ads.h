#pragma once
// The advertising SDK as the game uses it: advertisements of four formats made for an
// ad-unit id, loaded with an empty request, shown and destroyed, with their events; and
// the app's foreground and background changes. Every event reaches the game on the main
// loop (from pump), never from inside the call that caused it.
#include "engine/render/draw_list.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class SimulatedAdNetwork;

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// "banner", "interstitial", "rewarded", "appopen".
const char* adFormatName(AdFormat f);
std::optional<AdFormat> adFormatFromName(const std::string& name);

// The handlers an advertisement calls; unset ones are skipped.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening; // the advertisement's screen opened (presented)
    std::function<void()> impression;
    std::function<void()> paid;
    std::function<void()> reward; // the player earned the reward (rewarded only)
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> closed; // the advertisement's screen was closed (dismissed)
};

// One advertisement. Releasing the handle destroys the advertisement; no event of it
// arrives after that.
class Ad {
public:
    virtual ~Ad() = default;
    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;
    virtual void setEvents(AdEvents events) = 0;
    // Starts loading with an empty request (a banner shows itself once loaded).
    virtual void load() = 0;
    // True only when a show can start.
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    // Starts the SDK; done (if set) is called on the main loop once it is ready.
    virtual void initialize(std::function<void()> done) = 0;
    // placement: the name the advertisement is reported under (the class holding it).
    virtual std::unique_ptr<Ad> create(AdFormat format, const std::string& unitId,
                                       const std::string& placement) = 0;
    // The simulated network, for the driver's commands that steer it; null for a real SDK.
    virtual SimulatedAdNetwork* simulated() { return nullptr; }

    // App state: listeners hear every change, on the main loop.
    using AppStateListener = std::function<void(bool foreground)>;
    virtual std::uint64_t subscribeAppState(AppStateListener listener) = 0;
    virtual void unsubscribeAppState(std::uint64_t id) = 0;
    // Front ends report the app's state here.
    virtual void setForeground(bool foreground) = 0;

    // The main loop: time moves on by dt seconds and pending events are delivered.
    virtual void pump(double dt) = 0;
    // True when frames would change nothing (no load under way, nothing on screen counting).
    virtual bool idle() const = 0;

    // What the advertising layer draws: changes bump the version. The banner goes under the
    // game's overlay panels (the inventory bar stays usable over it), a shown advertisement
    // over everything.
    virtual std::uint64_t screenVersion() const = 0;
    virtual void drawItems(DrawList& underOverlays, DrawList& overAll) const = 0;
    // A tap on the advertising layer: true when it took the tap (hit names what it hit).
    virtual bool tap(double x, double y, std::string& hit) = 0;
};

} // namespace bm
