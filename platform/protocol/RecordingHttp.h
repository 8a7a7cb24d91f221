#pragma once
// What the driver reports of HTTP: each request as it is sent and its result as it reaches
// the main loop ({"type":"http","op":"request"|"result",...}).
#include "engine/services/ads.h"
#include "engine/services/http.h"
#include "platform/protocol/Recording.h"

#include <memory>
#include <vector>

namespace bm::protocol {

class RecordingHttp : public HttpClient {
public:
    RecordingHttp(EventLog& log, HttpClient& inner) : log_(log), inner_(inner) {}
    std::unique_ptr<HttpCall> send(HttpRequest request) override;
    void pump() override;

    struct Watch {
        HttpCall* call = nullptr; // null once the call is released
        std::string url;
        bool reported = false;
    };

private:
    EventLog& log_;
    HttpClient& inner_;
    std::vector<std::shared_ptr<Watch>> watching_;
};

// Reports the simulated network's events as {"type":"ad","format":...,"event":...}.
void recordAdEvents(AdService& ads, EventLog& log);

} // namespace bm::protocol
