/*
 * Checks the web build's HTTP side with the recorder in place of the page. A request goes out at
 * once under an id; the page's answer comes back through finished with that id, and the caller's
 * handle sees it only after the next pump. Each test clears the recorder first, because the ids
 * are read from its list of requests.
 */
#include "platform/web/WebHttp.h"

#include "engine/core/json.h"
#include "tests/web/FakeBridge.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
HttpResult answered(HttpResult::Outcome o, long status, std::string body) {
    HttpResult r;
    r.outcome = o;
    r.status = status;
    r.body = std::move(body);
    return r;
}
} // namespace

TEST(WebHttp, ARequestGoesToThePageWithItsHeaders) {
    test::pageCalls().clear();
    web::WebHttp http;
    auto call = http.send({"POST",
                           "https://example.invalid/form",
                           {{"Content-Type", "application/x-www-form-urlencoded"}},
                           "a=%5B1%5D"});
    ASSERT_EQ(test::pageCalls().http.size(), 1u);
    auto& sent = test::pageCalls().http[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "https://example.invalid/form");
    EXPECT_EQ(sent.body, "a=%5B1%5D");
    auto headers = parseJson(sent.headers, "headers");
    ASSERT_TRUE(headers.ok());
    // Headers travel as an array of name and value pairs, a form that keeps their order and could
    // hold a name twice, which a JSON object would not.
    EXPECT_EQ(*headers, json::parse(R"([["Content-Type","application/x-www-form-urlencoded"]])"));
    EXPECT_FALSE(call->done());
}

TEST(WebHttp, TheAnswerReachesTheGameOnlyAtThePump) {
    test::pageCalls().clear();
    web::WebHttp http;
    auto first = http.send({"POST", "u1", {}, ""});
    auto second = http.send({"POST", "u2", {}, ""});
    int id1 = test::pageCalls().http.at(0).id, id2 = test::pageCalls().http.at(1).id;
    EXPECT_NE(id1, id2);
    // Answered out of order on purpose: the id, not the order of sending, must decide which call
    // is completed.
    http.finished(id2, answered(HttpResult::Outcome::ProtocolError, 500, "no"));
    EXPECT_FALSE(second->done());
    http.pump();
    EXPECT_TRUE(second->done());
    EXPECT_EQ(second->result().outcome, HttpResult::Outcome::ProtocolError);
    EXPECT_EQ(second->result().status, 500);
    EXPECT_FALSE(first->done());
    http.finished(id1, answered(HttpResult::Outcome::Success, 200, "ok"));
    http.pump();
    EXPECT_TRUE(first->done());
    EXPECT_EQ(first->result().body, "ok");
}

TEST(WebHttp, AnAnswerToAnAbandonedRequestIsDropped) {
    test::pageCalls().clear();
    web::WebHttp http;
    auto call = http.send({"POST", "u", {}, ""});
    int id = test::pageCalls().http.at(0).id;
    // Dropping the handle abandons the request. The late answer, like the one for an id never
    // given out below, must pass without effect.
    call.reset();
    http.finished(id, answered(HttpResult::Outcome::Success, 200, "late"));
    http.pump();
    http.finished(12345, answered(HttpResult::Outcome::Success, 200, "unknown"));
    http.pump();
    EXPECT_EQ(call, nullptr);
    auto next = http.send({"POST", "u", {}, ""});
    // An id is not used again for the next request; otherwise a late answer to the old one could
    // complete the new one.
    EXPECT_NE(test::pageCalls().http.back().id, id);
}
