#include "engine/services/ads_simulated.h"

#include "engine/core/number_read.h"

#include <cmath>
#include <cstdlib>

namespace bm {

const char* adFormatName(AdFormat f) {
    switch (f) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
    }
    return "banner";
}

std::optional<AdFormat> adFormatFromName(const std::string& name) {
    for (AdFormat f :
         {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        if (name == adFormatName(f)) return f;
    return std::nullopt;
}

namespace {
// Whether the text is a plain decimal: an optional minus, digits with an optional fraction and
// exponent; no spaces, no sign '+', no hexadecimal, no words such as "nan".
bool plainDecimal(const std::string& v) {
    std::size_t i = 0, n = v.size();
    auto digits = [&] {
        std::size_t from = i;
        while (i < n && v[i] >= '0' && v[i] <= '9') ++i;
        return i > from;
    };
    if (i < n && v[i] == '-') ++i;
    bool whole = digits();
    bool fraction = false;
    if (i < n && v[i] == '.') {
        ++i;
        fraction = digits();
    }
    if (!whole && !fraction) return false;
    if (i < n && (v[i] == 'e' || v[i] == 'E')) {
        ++i;
        if (i < n && (v[i] == '+' || v[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n;
}

// A plain decimal number in range. The error names the settings file and the member.
Status readNumber(const Settings& s, const std::string& key, double lo, double hi, double& out) {
    if (!s.has(key)) return {};
    const std::string v = s.get(key);
    double d = plainDecimal(v) ? readDouble(v.c_str(), nullptr) : std::nan("");
    bool ok = std::isfinite(d) && d >= lo && d <= hi;
    if (!ok) {
        std::string file = s.sourceOf(key);
        return Error{(file.empty() ? "" : file + ": ") + "setting '" + key +
                     "': expected a number from " + std::to_string(static_cast<int>(lo)) + " to " +
                     std::to_string(static_cast<int>(hi)) + ", got '" + v + "'"};
    }
    out = d;
    return {};
}

// The handle the game holds; everything goes through the network by id.
class SimulatedAd : public Ad {
public:
    SimulatedAd(SimulatedAdNetwork& net, std::uint64_t id, AdFormat f, std::string unit)
        : net_(net), id_(id), format_(f), unit_(std::move(unit)) {}
    ~SimulatedAd() override { net_.release(id_); }
    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unit_; }
    void setEvents(AdEvents events) override { net_.setEvents(id_, std::move(events)); }
    void load() override { net_.load(id_); }
    bool isLoaded() const override { return net_.isLoaded(id_); }
    void show() override { net_.show(id_); }
    void destroy() override { net_.destroy(id_); }

private:
    SimulatedAdNetwork& net_;
    std::uint64_t id_;
    AdFormat format_;
    std::string unit_;
};
} // namespace

Expected<SimulatedAdConfig> SimulatedAdConfig::fromSettings(const Settings& s) {
    SimulatedAdConfig c;
    if (auto st = readNumber(s, "ads.loadLatency", 0, 3600, c.loadLatency); !st) return st.error();
    if (auto st = readNumber(s, "ads.countdown", 0, 3600, c.countdown); !st) return st.error();
    if (auto st = readNumber(s, "ads.bannerHeight", 0, 1500, c.bannerHeight); !st)
        return st.error();
    return c;
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdConfig config) : config_(config) {}
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

const char* SimulatedAdNetwork::stateName(State s) {
    switch (s) {
    case State::Idle: return "idle";
    case State::Loading: return "loading";
    case State::Loaded: return "loaded";
    case State::Failed: return "failed";
    case State::Showing: return "showing";
    case State::Used: return "used";
    case State::Destroyed: return "destroyed";
    }
    return "idle";
}

SimulatedAdNetwork::Mode SimulatedAdNetwork::mode(AdFormat format) const {
    auto it = modes_.find(format);
    return it == modes_.end() ? Mode::Fill : it->second;
}

void SimulatedAdNetwork::note(const std::optional<AdFormat>& f, const std::string& event) {
    if (observer) observer(f, event);
}

void SimulatedAdNetwork::initialize(std::function<void()> done) {
    note(std::nullopt, "init");
    tasks_.push_back([done = std::move(done)] {
        if (done) done();
    });
}

std::unique_ptr<Ad> SimulatedAdNetwork::create(AdFormat format, const std::string& unitId,
                                               const std::string& placement) {
    std::uint64_t id = nextId_++;
    Record r;
    r.format = format;
    r.unitId = unitId;
    r.placement = placement;
    records_.emplace(id, std::move(r));
    return std::make_unique<SimulatedAd>(*this, id, format, unitId);
}

void SimulatedAdNetwork::setEvents(std::uint64_t id, AdEvents events) {
    auto it = records_.find(id);
    if (it != records_.end() && it->second.state != State::Destroyed)
        it->second.events = std::move(events);
}

void SimulatedAdNetwork::load(std::uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end() || it->second.state == State::Destroyed ||
        it->second.state == State::Showing)
        return;
    Record& r = it->second;
    bool wasBanner = r.format == AdFormat::Banner && r.state == State::Loaded;
    r.state = State::Loading;
    r.due = now_ + config_.loadLatency;
    note(r.format, "request");
    if (wasBanner) changed();
}

bool SimulatedAdNetwork::isLoaded(std::uint64_t id) const {
    auto it = records_.find(id);
    return it != records_.end() && it->second.state == State::Loaded;
}

void SimulatedAdNetwork::show(std::uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end() || it->second.state == State::Destroyed) return;
    Record& r = it->second;
    if (r.format == AdFormat::Banner) return; // a banner shows itself once loaded
    note(r.format, "show");
    if (r.state != State::Loaded) {
        queue(id, Kind::FailedToShow, "The advertisement is not ready");
        return;
    }
    if (showingId_ != 0) {
        queue(id, Kind::FailedToShow, "Another advertisement is showing");
        return;
    }
    if (mode(r.format) == Mode::FailShow) {
        r.state = State::Used;
        queue(id, Kind::FailedToShow, "The advertisement failed to show");
        return;
    }
    r.state = State::Showing;
    r.shownFor = 0;
    r.rewardPaid = false;
    showingId_ = id;
    queue(id, Kind::Opening);
    queue(id, Kind::Impression);
    queue(id, Kind::Paid);
    changed();
}

void SimulatedAdNetwork::destroy(std::uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end() || it->second.state == State::Destroyed) return;
    Record& r = it->second;
    bool onScreen = showingId_ == id || (r.format == AdFormat::Banner && r.state == State::Loaded);
    if (showingId_ == id) showingId_ = 0;
    r.state = State::Destroyed;
    r.events = AdEvents{};
    note(r.format, "destroy");
    if (onScreen) changed();
}

void SimulatedAdNetwork::release(std::uint64_t id) {
    destroy(id);
    records_.erase(id);
}

void SimulatedAdNetwork::queue(std::uint64_t id, Kind kind, std::string message) {
    tasks_.push_back([this, id, kind, message = std::move(message)] { deliver(id, kind, message); });
}

void SimulatedAdNetwork::deliver(std::uint64_t id, Kind kind, const std::string& message) {
    auto it = records_.find(id);
    if (it == records_.end() || it->second.state == State::Destroyed) return;
    // Copies: a handler may replace or release the advertisement it was called for.
    AdEvents ev = it->second.events;
    AdFormat f = it->second.format;
    switch (kind) {
    case Kind::Loaded:
        note(f, "loaded");
        if (ev.loaded) ev.loaded();
        break;
    case Kind::FailedToLoad:
        note(f, "failed");
        if (ev.failedToLoad) ev.failedToLoad(message);
        break;
    case Kind::Opening:
        note(f, "opening");
        if (ev.opening) ev.opening();
        break;
    case Kind::Impression:
        if (ev.impression) ev.impression();
        break;
    case Kind::Paid:
        if (ev.paid) ev.paid();
        break;
    case Kind::Reward:
        note(f, "reward");
        if (ev.reward) ev.reward();
        break;
    case Kind::FailedToShow:
        note(f, "failedToShow");
        if (ev.failedToShow) ev.failedToShow(message);
        break;
    case Kind::Closed:
        note(f, "closed");
        if (ev.closed) ev.closed();
        break;
    }
}

std::uint64_t SimulatedAdNetwork::subscribeAppState(AppStateListener listener) {
    std::uint64_t id = nextId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void SimulatedAdNetwork::unsubscribeAppState(std::uint64_t id) { listeners_.erase(id); }

void SimulatedAdNetwork::setForeground(bool fg) {
    if (fg == foreground_) return;
    foreground_ = fg;
    tasks_.push_back([this, fg] {
        std::vector<std::uint64_t> ids;
        for (auto& [id, l] : listeners_) ids.push_back(id);
        for (auto id : ids) {
            auto it = listeners_.find(id);
            if (it == listeners_.end()) continue;
            AppStateListener l = it->second;
            l(fg);
        }
    });
}

int SimulatedAdNetwork::secondsLeft() const {
    auto it = records_.find(showingId_);
    if (it == records_.end()) return 0;
    double left = config_.countdown - it->second.shownFor;
    return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

void SimulatedAdNetwork::pump(double dt) {
    now_ += dt;
    // Loads that have come due, in the order they are due.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (auto& [id, r] : records_)
        if (r.state == State::Loading && r.due <= now_ + 1e-9) due.push_back({r.due, id});
    std::sort(due.begin(), due.end());
    for (auto& [t, id] : due) {
        Record& r = records_.at(id);
        if (mode(r.format) == Mode::NoFill) {
            r.state = State::Failed;
            queue(id, Kind::FailedToLoad, "No fill");
        } else {
            r.state = State::Loaded;
            queue(id, Kind::Loaded);
            if (r.format == AdFormat::Banner) changed();
        }
    }
    if (showingId_ != 0 && dt > 0) {
        int before = secondsLeft();
        Record& r = records_.at(showingId_);
        r.shownFor += dt;
        if (secondsLeft() != before) changed();
        if (r.format == AdFormat::Rewarded && !r.rewardPaid &&
            r.shownFor >= config_.countdown - 1e-9) {
            r.rewardPaid = true;
            queue(showingId_, Kind::Reward);
            changed();
        }
    }
    std::vector<std::function<void()>> now;
    now.swap(tasks_);
    for (auto& t : now) t();
}

bool SimulatedAdNetwork::idle() const {
    if (showingId_ != 0 || !tasks_.empty()) return false;
    for (auto& [id, r] : records_)
        if (r.state == State::Loading) return false;
    return true;
}

bool SimulatedAdNetwork::payReward() {
    auto it = records_.find(showingId_);
    if (it == records_.end() || it->second.format != AdFormat::Rewarded || it->second.rewardPaid)
        return false;
    it->second.rewardPaid = true;
    queue(showingId_, Kind::Reward);
    changed();
    return true;
}

bool SimulatedAdNetwork::closeShowing() {
    auto it = records_.find(showingId_);
    if (it == records_.end()) return false;
    it->second.state = State::Used;
    queue(showingId_, Kind::Closed);
    showingId_ = 0;
    changed();
    return true;
}

bool SimulatedAdNetwork::bannerShown() const {
    for (auto& [id, r] : records_)
        if (r.format == AdFormat::Banner && r.state == State::Loaded) return true;
    return false;
}

std::vector<SimulatedAdNetwork::AdInfo> SimulatedAdNetwork::ads() const {
    std::vector<AdInfo> out;
    for (auto& [id, r] : records_)
        if (r.state != State::Destroyed)
            out.push_back({id, r.format, r.unitId, r.placement, r.state, r.rewardPaid});
    return out;
}

std::optional<SimulatedAdNetwork::AdInfo> SimulatedAdNetwork::showing() const {
    auto it = records_.find(showingId_);
    if (it == records_.end()) return std::nullopt;
    const Record& r = it->second;
    return AdInfo{it->first, r.format, r.unitId, r.placement, r.state, r.rewardPaid};
}

} // namespace bm
