#pragma once
// Our own advertising network, simulated: loads complete after a set latency and fill,
// do not fill, or fill and then fail to show; a shown advertisement is a full-screen test
// overlay with a countdown and a close button (a rewarded one pays when the countdown
// ends, closing early pays nothing); a loaded banner is a strip at the bottom.
#include "engine/core/expected.h"
#include "engine/services/ads.h"
#include "engine/services/settings.h"

#include <algorithm>
#include <map>
#include <vector>

namespace bm {

struct SimulatedAdConfig {
    double loadLatency = 1.0; // seconds from a request to its answer
    double countdown = 5.0;   // seconds an advertisement runs before its reward
    double bannerHeight = 90; // reference units
    // From the settings "ads.loadLatency", "ads.countdown", "ads.bannerHeight" (each
    // optional); a value that is not a number is an error naming the setting.
    static Expected<SimulatedAdConfig> fromSettings(const Settings& s);
};

class SimulatedAdNetwork : public AdService {
public:
    enum class Mode { Fill, NoFill, FailShow };
    enum class State { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };

    explicit SimulatedAdNetwork(SimulatedAdConfig config = {});
    ~SimulatedAdNetwork() override;

    // AdService
    void initialize(std::function<void()> done) override;
    std::unique_ptr<Ad> create(AdFormat format, const std::string& unitId,
                               const std::string& placement) override;
    SimulatedAdNetwork* simulated() override { return this; }
    std::uint64_t subscribeAppState(AppStateListener listener) override;
    void unsubscribeAppState(std::uint64_t id) override;
    void setForeground(bool foreground) override;
    void pump(double dt) override;
    bool idle() const override;
    std::uint64_t screenVersion() const override { return version_; }
    void drawItems(DrawList& underOverlays, DrawList& overAll) const override;
    bool tap(double x, double y, std::string& hit) override;

    // How the network answers the next loads and shows of a format.
    void setMode(AdFormat format, Mode mode) { modes_[format] = mode; }
    Mode mode(AdFormat format) const;
    // The showing advertisement pays its reward now (false: none showing, or not rewarded,
    // or already paid) / is closed (false: none showing).
    bool payReward();
    bool closeShowing();
    bool foreground() const { return foreground_; }
    bool bannerShown() const;

    struct AdInfo {
        std::uint64_t id;
        AdFormat format;
        std::string unitId, placement;
        State state;
        bool rewardPaid;
    };
    std::vector<AdInfo> ads() const; // the live advertisements, oldest first
    std::optional<AdInfo> showing() const;
    static const char* stateName(State s);

    // Every event of the network, as it happens or is delivered: for the driver's record.
    // format is empty for the SDK's own "init".
    std::function<void(const std::optional<AdFormat>& format, const std::string& event)> observer;

    // Used by the handles.
    void load(std::uint64_t id);
    bool isLoaded(std::uint64_t id) const;
    void show(std::uint64_t id);
    void destroy(std::uint64_t id);
    void release(std::uint64_t id);
    void setEvents(std::uint64_t id, AdEvents events);

private:
    struct Record {
        AdFormat format;
        std::string unitId, placement;
        State state = State::Idle;
        double due = 0;      // Loading: when the answer comes
        double shownFor = 0; // Showing: seconds on screen
        bool rewardPaid = false;
        AdEvents events;
    };
    enum class Kind {
        Loaded,
        FailedToLoad,
        Opening,
        Impression,
        Paid,
        Reward,
        FailedToShow,
        Closed
    };
    void queue(std::uint64_t id, Kind kind, std::string message = {});
    void deliver(std::uint64_t id, Kind kind, const std::string& message);
    void note(const std::optional<AdFormat>& f, const std::string& event);
    void changed() { ++version_; }
    int secondsLeft() const;

    SimulatedAdConfig config_;
    std::map<AdFormat, Mode> modes_;
    std::map<std::uint64_t, Record> records_;
    // Events, app-state changes and init answers, in the order they happened.
    std::vector<std::function<void()>> tasks_;
    std::map<std::uint64_t, AppStateListener> listeners_;
    std::uint64_t nextId_ = 1;
    std::uint64_t showingId_ = 0;
    double now_ = 0;
    bool foreground_ = true;
    std::uint64_t version_ = 1;
};

} // namespace bm
