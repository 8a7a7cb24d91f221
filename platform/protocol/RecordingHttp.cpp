/*
 * Logs HTTP traffic while passing it to an inner client. send notes the request, forwards it and
 * returns a wrapper around the inner call; wrapper and watch list share a Watch, through which
 * pump sees the call without owning it. Each pump lets the inner client advance, then logs calls
 * that are finished or released and stops watching them.
 */
#include "platform/protocol/RecordingHttp.h"

#include "engine/services/ads_simulated.h"

namespace bm::protocol {

namespace {
class WatchedCall : public HttpCall {
public:
    WatchedCall(std::unique_ptr<HttpCall> inner, std::shared_ptr<RecordingHttp::Watch> w)
        : inner_(std::move(inner)), watch_(std::move(w)) {
        watch_->call = inner_.get();
    }
    // The caller may drop the call at any time; clearing the pointer keeps pump from reading a
    // destroyed call.
    ~WatchedCall() override { watch_->call = nullptr; }
    bool done() const override { return inner_->done(); }
    const HttpResult& result() const override { return inner_->result(); }

private:
    std::unique_ptr<HttpCall> inner_;
    std::shared_ptr<RecordingHttp::Watch> watch_;
};
} // namespace

std::unique_ptr<HttpCall> RecordingHttp::send(HttpRequest request) {
    json e = json::object();
    e["type"] = "http";
    e["op"] = "request";
    e["method"] = request.method;
    e["url"] = request.url;
    json headers = json::object();
    for (auto& [k, v] : request.headers) headers[k] = v;
    e["headers"] = headers;
    e["body"] = request.body;
    log_.add(std::move(e));
    auto w = std::make_shared<Watch>();
    w->url = request.url;
    // The request is moved away here, so the event and the watch take their copies first.
    auto call = std::make_unique<WatchedCall>(inner_.send(std::move(request)), w);
    watching_.push_back(w);
    return call;
}

void RecordingHttp::pump() {
    // The inner client goes first, so a result it completes now is logged in this same pump.
    inner_.pump();
    for (auto it = watching_.begin(); it != watching_.end();) {
        Watch& w = **it;
        if (w.call && !w.call->done()) {
            ++it;
            continue;
        }
        json e = json::object();
        e["type"] = "http";
        e["url"] = w.url;
        if (w.call) {
            const HttpResult& r = w.call->result();
            e["op"] = "result";
            e["outcome"] = httpOutcomeName(r.outcome);
            e["status"] = r.status;
            e["error"] = r.error;
        } else {
            e["op"] = "released"; // abandoned before its result came
        }
        log_.add(std::move(e));
        it = watching_.erase(it);
    }
}

void recordAdEvents(AdService& ads, EventLog& log) {
    auto* net = ads.simulated();
    if (!net) return;
    net->observer = [&log](const std::optional<AdFormat>& f, const std::string& event) {
        json e = json::object();
        e["type"] = "ad";
        e["format"] = f ? json(adFormatName(*f)) : json(nullptr);
        e["event"] = event;
        log.add(std::move(e));
    };
}

} // namespace bm::protocol
