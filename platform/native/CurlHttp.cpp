#include "platform/native/CurlHttp.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace bm::native {

struct CurlHttp::Shared {
    HttpRequest request;
    std::atomic<bool> abandoned{false};
    std::atomic<bool> finished{false}; // set by the worker
    HttpResult result;                 // written by the worker before finished
    bool delivered = false;            // main loop only
    bool callAlive = true;             // main loop only
};

namespace {
std::once_flag gCurlInit;

std::size_t collect(char* data, std::size_t size, std::size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlHttp::Shared*>(user)->abandoned.load() ? 1 : 0;
}

void run(CurlHttp::Shared& s) {
    HttpResult res;
    CURL* curl = curl_easy_init();
    if (!curl) {
        res.error = "curl could not start";
        s.result = std::move(res);
        s.finished = true;
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (auto& [k, v] : s.request.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, s.request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (s.request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, s.request.body.data());
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &res.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        res.outcome = HttpResult::Outcome::ConnectionError;
        res.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &res.status);
        if (res.status >= 400) {
            res.outcome = HttpResult::Outcome::ProtocolError;
            res.error = "HTTP/1.1 " + std::to_string(res.status);
        } else {
            res.outcome = HttpResult::Outcome::Success;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    s.result = std::move(res);
    s.finished = true;
}

class CurlCall : public HttpCall {
public:
    explicit CurlCall(std::shared_ptr<CurlHttp::Shared> s) : s_(std::move(s)) {}
    ~CurlCall() override {
        s_->callAlive = false;
        if (!s_->delivered) s_->abandoned = true;
    }
    bool done() const override { return s_->delivered; }
    const HttpResult& result() const override { return s_->result; }

private:
    std::shared_ptr<CurlHttp::Shared> s_;
};
} // namespace

CurlHttp::CurlHttp() {
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttp::~CurlHttp() {
    for (auto& w : workers_) w.shared->abandoned = true;
    for (auto& w : workers_)
        if (w.thread.joinable()) w.thread.join();
}

std::unique_ptr<HttpCall> CurlHttp::send(HttpRequest request) {
    auto shared = std::make_shared<Shared>();
    shared->request = std::move(request);
    Worker& w = workers_.emplace_back();
    w.shared = shared;
    w.thread = std::thread([s = shared] { run(*s); });
    return std::make_unique<CurlCall>(shared);
}

void CurlHttp::pump() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        Shared& s = *it->shared;
        if (!s.finished.load()) {
            ++it;
            continue;
        }
        it->thread.join();
        s.delivered = true; // the result is the main loop's from here on
        it = workers_.erase(it);
    }
}

} // namespace bm::native
