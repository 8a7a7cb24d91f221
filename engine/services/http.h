#pragma once
// An HTTP client for form posts. A request runs off the main loop; its result is handed
// to the main loop by pump, so done() and result() change only there. Releasing a call
// before it is done abandons the request.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bm {

struct HttpRequest {
    std::string method = "POST";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResult {
    enum class Outcome { Success, ConnectionError, ProtocolError };
    Outcome outcome = Outcome::ConnectionError;
    long status = 0;   // the HTTP status, 0 when no answer came
    std::string body;  // the answer's body
    std::string error; // what went wrong, for the log
};

// "success", "connectionError", "protocolError".
const char* httpOutcomeName(HttpResult::Outcome o);

class HttpCall {
public:
    virtual ~HttpCall() = default;
    virtual bool done() const = 0;
    virtual const HttpResult& result() const = 0; // valid once done
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpCall> send(HttpRequest request) = 0;
    // Hands finished results to the main loop.
    virtual void pump() = 0;
};

// A client that cannot reach anything: each request fails with a connection error.
class NoHttp : public HttpClient {
public:
    std::unique_ptr<HttpCall> send(HttpRequest request) override;
    void pump() override {}
};

} // namespace bm
