/*
 * Runs CurlHttp against a loopback server in the same process, covering a success, an error
 * status, a closed port and an abandoned call. send() starts a transfer and returns its call,
 * which becomes done only through pump(), so the tests pump in a loop as the main loop would.
 * Handlers write to locals of the test, which are declared before the server so that they outlive
 * it.
 */
#include "platform/native/CurlHttp.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace bm;

namespace {
// Pumps until the call is done, for at most about ten seconds.
bool waitDone(native::CurlHttp& http, HttpCall& call) {
    for (int i = 0; i < 2000 && !call.done(); ++i) {
        http.pump();
        if (!call.done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return call.done();
}

HttpRequest post(const std::string& url, const std::string& body) {
    HttpRequest r;
    r.url = url;
    r.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    r.body = body;
    return r;
}
} // namespace

TEST(CurlHttp, PostsTheBodyAndHeaderAndHandsTheResultToTheMainLoop) {
    std::string gotBody, gotType;
    test::LoopbackServer srv([&](httplib::Server& s) {
        s.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
            gotBody = req.body;
            gotType = req.get_header_value("Content-Type");
            res.set_content("thanks", "text/plain");
        });
    });
    native::CurlHttp http;
    // The body is already percent-encoded; the server must receive these same bytes, neither
    // encoded again nor decoded on the way.
    const std::string body = "k=%24%28rm%20-rf%20%2F%29%3B%60x%60%7C%26";
    auto call = http.send(post(srv.url("/form"), body));
    // Nothing is done until the main loop takes the result.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(call->done());
    ASSERT_TRUE(waitDone(http, *call));
    EXPECT_EQ(call->result().outcome, HttpResult::Outcome::Success);
    EXPECT_EQ(call->result().status, 200);
    EXPECT_EQ(call->result().body, "thanks");
    EXPECT_EQ(gotBody, body);
    EXPECT_EQ(gotType, "application/x-www-form-urlencoded");
}

TEST(CurlHttp, ErrorStatusIsAProtocolErrorAndAClosedPortAConnectionError) {
    test::LoopbackServer srv([](httplib::Server& s) {
        s.Post("/form", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    });
    native::CurlHttp http;
    // Both calls are in flight on one CurlHttp, so pumping for the first may also finish the
    // second; waitDone then returns at once.
    auto bad = http.send(post(srv.url("/form"), "k=v"));
    auto closed = http.send(
        post("http://127.0.0.1:" + std::to_string(test::closedPort()) + "/form", "k=v"));
    ASSERT_TRUE(waitDone(http, *bad));
    ASSERT_TRUE(waitDone(http, *closed));
    EXPECT_EQ(bad->result().outcome, HttpResult::Outcome::ProtocolError);
    EXPECT_EQ(bad->result().status, 500);
    EXPECT_NE(bad->result().error.find("500"), std::string::npos);
    EXPECT_EQ(closed->result().outcome, HttpResult::Outcome::ConnectionError);
    EXPECT_FALSE(closed->result().error.empty());
}

TEST(CurlHttp, AReleasedCallIsAbandonedWithoutWaitingForTheServer) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> arrived{false};
    test::LoopbackServer srv([&](httplib::Server& s) {
        s.Post("/slow", [&](const httplib::Request&, httplib::Response& res) {
            arrived = true;
            std::unique_lock<std::mutex> lock(m);
            // The handler holds its answer for up to 20 seconds, while the polling below gives up
            // after about 8 (1600 times 5 ms). So running() can reach 0 in time only if the
            // transfer was dropped, not answered.
            cv.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
            res.set_content("late", "text/plain");
        });
    });
    native::CurlHttp http;
    auto call = http.send(post(srv.url("/slow"), "k=v"));
    for (int i = 0; i < 1000 && !arrived; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(arrived);
    call.reset();
    // The worker stops its transfer while the server still holds the answer back.
    for (int i = 0; i < 1600 && http.running() > 0; ++i) {
        http.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(http.running(), 0u);
    {
        // Setting the flag under the mutex keeps the handler from missing the wake-up between its
        // check and its wait. It can then return at once instead of sitting out the 20 seconds.
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
}
