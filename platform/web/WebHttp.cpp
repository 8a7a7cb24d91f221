/*
 * Sends requests through the page and matches answers to them by id. The caller's WebCall owns the
 * State, while the table holds only weak pointers, so dropping the call abandons the request.
 * finished stores an answer, but the call reads as done only after the next pump.
 */
#include "platform/web/WebHttp.h"

#include "engine/core/json.h"
#include "platform/web/Bridge.h"

namespace bm::web {

namespace {
class WebCall : public HttpCall {
public:
    explicit WebCall(std::shared_ptr<WebHttp::State> s) : state_(std::move(s)) {}
    bool done() const override { return state_->done; }
    const HttpResult& result() const override { return state_->result; }

private:
    std::shared_ptr<WebHttp::State> state_;
};
} // namespace

std::unique_ptr<HttpCall> WebHttp::send(HttpRequest request) {
    auto state = std::make_shared<State>();
    int id = nextId_++;
    // Entered before the page is called, so that even an answer given during that call finds its
    // id.
    inFlight_[id] = state;
    // A list of pairs, unlike an object, can carry a repeated header name.
    json headers = json::array();
    for (auto& [k, v] : request.headers) headers.push_back(json::array({k, v}));
    bm_js_http_send(id, request.method.c_str(), request.url.c_str(),
                    headers.dump(-1, ' ', false, json::error_handler_t::replace).c_str(),
                    request.body.c_str());
    return std::make_unique<WebCall>(std::move(state));
}

void WebHttp::finished(int id, HttpResult result) {
    auto it = inFlight_.find(id);
    // An unknown id, such as one already pumped, is ignored.
    if (it == inFlight_.end()) return;
    if (auto s = it->second.lock()) {
        s->result = std::move(result);
        s->arrived = true;
    } else {
        inFlight_.erase(it);
    }
}

void WebHttp::pump() {
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        auto s = it->second.lock();
        if (!s) {
            it = inFlight_.erase(it);
        } else if (s->arrived) {
            s->done = true;
            it = inFlight_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace bm::web
