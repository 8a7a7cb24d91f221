#pragma once
// HTTP through the page's fetch: a request goes to the page at once; its result comes back
// from the page and is handed to the game by pump, on the main loop.
#include "engine/services/http.h"

#include <map>
#include <memory>

namespace bm::web {

class WebHttp : public HttpClient {
public:
    std::unique_ptr<HttpCall> send(HttpRequest request) override;
    void pump() override;
    // The page's answer to request id (a late answer to an abandoned request is dropped).
    void finished(int id, HttpResult result);

    struct State {
        bool done = false;
        bool arrived = false;
        HttpResult result;
    };

private:
    int nextId_ = 1;
    std::map<int, std::weak_ptr<State>> inFlight_;
};

} // namespace bm::web
