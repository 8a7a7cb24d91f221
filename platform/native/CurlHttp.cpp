/*
 * Runs HTTP requests on worker threads and hands the results to the main loop. send makes one
 * Shared block, held by the worker list, the thread and the returned CurlCall; the thread fills in
 * the result and sets finished. pump then joins the thread and sets delivered, which is what
 * done() reports, so a result shows only after a pump. Abandoning goes the other way, by a flag
 * that curl's progress callback reads during the transfer.
 */
#include "platform/native/CurlHttp.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace bm::native {

// The flags pass the result from one thread to the other: the worker alone writes it before
// finished is set, and the main loop takes it over in pump. The two plain bools need no lock
// because no worker touches them.
struct CurlHttp::Shared {
    HttpRequest request;
    std::atomic<bool> abandoned{false};
    std::atomic<bool> finished{false}; // set by the worker
    HttpResult result;                 // written by the worker before finished
    bool delivered = false;            // main loop only
    bool callAlive = true;             // main loop only
};

namespace {
// libcurl is opened on the first request, not at start: it pulls in some thirty libraries
// that a game sending no report never needs.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    std::string error; // why it could not be opened
};

std::once_flag gCurlOpen;
Curl gCurl;

template <class F> bool symbol(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(::dlsym(lib, name));
    return out != nullptr;
}

// Called from the workers, so loading does not hold up the main loop. call_once makes other
// workers wait for the first one, and a failed open is remembered in gCurl.error, not tried again.
const Curl& curl() {
    std::call_once(gCurlOpen, [] {
        void* lib = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl.so", "libcurl-gnutls.so.4"})
            if ((lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!lib) {
            const char* why = ::dlerror();
            gCurl.error = std::string("libcurl could not be opened: ") + (why ? why : "not found");
            return;
        }
        // Filled as a local and copied to gCurl only when complete, so after a failure the
        // pointers there are still null and run can tell by testing easy_init alone.
        Curl c;
        bool ok = symbol(lib, "curl_global_init", c.global_init) &&
                  symbol(lib, "curl_easy_init", c.easy_init) &&
                  symbol(lib, "curl_easy_setopt", c.easy_setopt) &&
                  symbol(lib, "curl_easy_perform", c.easy_perform) &&
                  symbol(lib, "curl_easy_getinfo", c.easy_getinfo) &&
                  symbol(lib, "curl_easy_strerror", c.easy_strerror) &&
                  symbol(lib, "curl_easy_cleanup", c.easy_cleanup) &&
                  symbol(lib, "curl_slist_append", c.slist_append) &&
                  symbol(lib, "curl_slist_free_all", c.slist_free_all);
        if (!ok) {
            gCurl.error = "libcurl lacks a function this program uses";
            return;
        }
        if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            gCurl.error = "libcurl could not start";
            return;
        }
        gCurl = c;
    });
    return gCurl;
}

// Called once per chunk, hence the append. Returning fewer bytes than were offered would make curl
// abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

// A nonzero return makes curl end the transfer with an error, so an abandoned request finishes as
// a ConnectionError.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlHttp::Shared*>(user)->abandoned.load() ? 1 : 0;
}

void run(CurlHttp::Shared& s) {
    HttpResult res;
    const Curl& lib = bm::native::curl();
    CURL* curl = lib.easy_init ? lib.easy_init() : nullptr;
    if (!curl) {
        res.outcome = HttpResult::Outcome::ConnectionError;
        res.error = lib.error.empty() ? "curl could not start" : lib.error;
        s.result = std::move(res);
        s.finished = true;
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (auto& [k, v] : s.request.headers)
        headers = lib.slist_append(headers, (k + ": " + v).c_str());
    lib.easy_setopt(curl, CURLOPT_URL, s.request.url.c_str());
    // Keeps curl from using signals for its timeouts, which does not work reliably with several
    // threads.
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (s.request.method == "POST") {
        lib.easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes. curl does not copy POSTFIELDS data;
        // the body stays in s.request, which outlives the transfer.
        lib.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                        static_cast<curl_off_t>(s.request.body.size()));
        lib.easy_setopt(curl, CURLOPT_POSTFIELDS, s.request.body.data());
    }
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &res.body);
    // curl calls the progress function only when NOPROGRESS is 0; without this line an abandoned
    // transfer would run to its end.
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
    CURLcode code = lib.easy_perform(curl);
    if (code != CURLE_OK) {
        res.outcome = HttpResult::Outcome::ConnectionError;
        // errbuf stays empty when curl has no details to give; the general text for the code is
        // used then.
        res.error = errbuf[0] ? errbuf : lib.easy_strerror(code);
    } else {
        lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &res.status);
        // The transfer itself worked: a 404 becomes a ProtocolError that keeps its status and
        // body. Redirects are not followed, so a 302 counts as Success.
        if (res.status >= 400) {
            res.outcome = HttpResult::Outcome::ProtocolError;
            res.error = "HTTP/1.1 " + std::to_string(res.status);
        } else {
            res.outcome = HttpResult::Outcome::Success;
        }
    }
    // Freed only after the transfer, since curl uses the list without copying it.
    lib.slist_free_all(headers);
    lib.easy_cleanup(curl);
    s.result = std::move(res);
    // Must stay the last step: once it is set, pump may join this thread and the main loop may
    // read the result.
    s.finished = true;
}

class CurlCall : public HttpCall {
public:
    explicit CurlCall(std::shared_ptr<CurlHttp::Shared> s) : s_(std::move(s)) {}
    // Does not wait: the worker holds its own reference to the shared state. After delivery there
    // is no transfer left to stop.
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

CurlHttp::CurlHttp() = default;

CurlHttp::~CurlHttp() {
    // All are flagged before the first join, so the transfers wind down together and not one after
    // another.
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
        // Destroying a thread that is still joinable ends the program, so the join comes before
        // the erase. It is short, as setting finished is the worker's last act.
        it->thread.join();
        s.delivered = true; // the result is the main loop's from here on
        it = workers_.erase(it);
    }
}

} // namespace bm::native
