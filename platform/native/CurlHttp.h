#pragma once
// The native HTTP client: each request runs on its own worker thread with libcurl; pump
// hands finished results to the main loop. A call released early is abandoned: its
// transfer is stopped at the next progress check and its thread joined later.
#include "engine/services/http.h"

#include <list>
#include <memory>
#include <thread>

namespace bm::native {

class CurlHttp : public HttpClient {
public:
    CurlHttp();
    ~CurlHttp() override; // stops every transfer and waits for the threads
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    std::unique_ptr<HttpCall> send(HttpRequest request) override;
    void pump() override;
    std::size_t running() const { return workers_.size(); }

    struct Shared; // the state a call and its worker share

private:
    struct Worker {
        std::shared_ptr<Shared> shared;
        std::thread thread;
    };
    std::list<Worker> workers_;
};

} // namespace bm::native
