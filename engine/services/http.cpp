/*
 * Turns outcomes into text and supplies the offline client, whose calls are finished from
 * construction, so a caller waiting on done() needs no pump.
 */
#include "engine/services/http.h"

namespace bm {

const char* httpOutcomeName(HttpResult::Outcome o) {
    switch (o) {
    case HttpResult::Outcome::Success: return "success";
    case HttpResult::Outcome::ConnectionError: return "connectionError";
    case HttpResult::Outcome::ProtocolError: return "protocolError";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "connectionError";
}

namespace {
class FailedCall : public HttpCall {
public:
    FailedCall() {
        result_.outcome = HttpResult::Outcome::ConnectionError;
        result_.error = "Cannot connect to destination host";
    }
    bool done() const override { return true; }
    const HttpResult& result() const override { return result_; }

private:
    HttpResult result_;
};
} // namespace

std::unique_ptr<HttpCall> NoHttp::send(HttpRequest) { return std::make_unique<FailedCall>(); }

} // namespace bm
