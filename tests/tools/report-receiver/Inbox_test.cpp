/*
 * Drives the report inbox over real HTTP and checks its answers against the store behind it. The
 * parameterised tests start a receiver with a token, seed reports straight into its store, then
 * read pages or change marks and look at the store again, once per backend. The token file and the
 * origin rule are tested by direct calls. The last test runs two receivers on one PostgreSQL
 * database and counts what was stored.
 */
#include "engine/core/json.h"
#include "tests/tools/report-receiver/ReceiverTestSupport.h"
#include "tools/report-receiver/Inbox.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>

using namespace bm;
using test::Backend;
namespace fs = std::filesystem;

namespace {
const std::string kToken = "0123456789abcdef-inbox-token";

// The token goes straight into the options, so the length rule of readTokenFile plays no part
// here. With no origins given, the receiver falls back to comparing Origin with the address it was
// asked under.
receiver::ReceiverOptions withInbox(std::vector<std::string> origins = {}) {
    receiver::ReceiverOptions o;
    o.inbox.token = kToken;
    o.inbox.origins = std::move(origins);
    return o;
}

httplib::Headers bearer(const std::string& token = kToken) {
    return {{"Authorization", "Bearer " + token}};
}

// Numbering starts at 1, so "report n" is the newest after the call. The assertion sits in a
// helper: when it fails it leaves only this function, and the calling test runs on with fewer
// reports.
void seed(test::RunningReceiver& rx, int n, const std::string& prefix = "report ") {
    for (int i = 1; i <= n; ++i)
        ASSERT_TRUE(rx.store->add(prefix + std::to_string(i), receiver::utcNow()).ok());
}

// A request that got no answer, or a body that is not JSON, becomes a default json value, so
// callers can look into the result without checking it first and simply fail their comparison.
json parsed(const httplib::Result& res) {
    auto j = parseJson(res ? res->body : "", "the answer");
    return j ? *j : json();
}

// Each TEST_P on this class runs once per backend named in the instantiation below; GetParam()
// hands the backend to the receiver.
class InboxOnBoth : public testing::TestWithParam<Backend> {};
} // namespace

TEST_P(InboxOnBoth, ThePageAndItsDataAnswerOnlyToTheToken) {
    test::RunningReceiver rx(withInbox(), GetParam());
    BM_NEED_STORE(rx.fresh);
    seed(rx, 1, "SECRET-TEXT ");
    struct Case {
        std::string path;
        httplib::Headers headers;
        int status;
    };
    // The near misses matter most: the token with one character added, the token without its first
    // character, and the right token without its scheme or under another one. A comparison by
    // prefix or suffix would let one of them in.
    const Case cases[] = {
        {"/inbox", {}, 401},
        {"/inbox", bearer("wrong-token-wrong-token"), 401},
        {"/inbox", bearer(kToken + "x"), 401},
        {"/inbox", bearer(kToken.substr(1)), 401},
        {"/inbox", {{"Authorization", kToken}}, 401},
        {"/inbox", {{"Authorization", "Basic " + kToken}}, 401},
        {"/inbox", bearer(), 200},
        {"/inbox/reports", {}, 401},
        {"/inbox/reports?token=" + kToken, {}, 401}, // never in the address
        {"/inbox/reports", bearer("wrong-token-wrong-token"), 401},
        {"/inbox/reports", bearer(), 200},
    };
    for (auto& c : cases) {
        auto res = rx.client().Get(c.path.c_str(), c.headers);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status)
            << c.path << " " << (c.headers.empty() ? "" : c.headers.begin()->second);
        if (c.status == 401) {
            EXPECT_EQ(res->get_header_value("WWW-Authenticate"), "Bearer realm=\"inbox\"") << c.path;
            // The seeded text serves as a marker: finding it in a refusal would mean that report
            // data leaked past the token check.
            EXPECT_EQ(res->body.find("SECRET-TEXT"), std::string::npos) << c.path;
        }
    }
    // The page's markup holds no report; its data come as JSON, never cached.
    auto page = rx.client().Get("/inbox", bearer());
    EXPECT_EQ(page->body.find("SECRET-TEXT"), std::string::npos);
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("script-src 'self'"),
              std::string::npos);
    auto data = rx.client().Get("/inbox/reports", bearer());
    EXPECT_EQ(parsed(data)["reports"][0]["text"], "SECRET-TEXT 1");
    EXPECT_EQ(data->get_header_value("Cache-Control"), "no-store");
    // A mark cannot be changed without the token either.
    long long id = rx.store->list()->at(0).id;
    std::string mark = "/inbox/reports/" + std::to_string(id) + "/done";
    // The origin is the receiver's own, so the 401 can come only from the absent token and not
    // from the origin rule.
    httplib::Headers origin{{"Origin", "http://127.0.0.1:" + std::to_string(rx.port)}};
    auto res = rx.client().Post(mark.c_str(), origin, "{\"done\":true}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
    EXPECT_FALSE(rx.store->list()->at(0).done);
}

// The rows run in order on the same report, and doneAfter is its state after each one. The refused
// rows come first, while the mark is still false, so a refusal that changed the store anyway would
// show. The accepted rows then set, clear and set it again. The second report must stay unmarked
// throughout, which catches an update that ignores the id.
TEST_P(InboxOnBoth, AMarkChangesOnlyFromThePagesOwnOrigin) {
    test::RunningReceiver rx(withInbox(), GetParam());
    BM_NEED_STORE(rx.fresh);
    seed(rx, 2);
    long long id = rx.store->list()->at(0).id;
    const std::string own = "http://127.0.0.1:" + std::to_string(rx.port);
    struct Case {
        std::string origin, path, body, type;
        int status;
        bool doneAfter;
    };
    const std::string mark = "/inbox/reports/" + std::to_string(id) + "/done";
    const Case cases[] = {
        {"", mark, "{\"done\":true}", "application/json", 403, false},
        {"http://evil.example", mark, "{\"done\":true}", "application/json", 403, false},
        {"null", mark, "{\"done\":true}", "application/json", 403, false},
        {own + ".evil.example", mark, "{\"done\":true}", "application/json", 403, false},
        {"https://127.0.0.1:1", mark, "{\"done\":true}", "application/json", 403, false},
        {own, mark, "done=true", "application/x-www-form-urlencoded", 415, false},
        {own, mark, "{\"done\":\"yes\"}", "application/json", 400, false},
        {own, mark, "{not json", "application/json", 400, false},
        {own, "/inbox/reports/999999/done", "{\"done\":true}", "application/json", 404, false},
        {own, mark, "{\"done\":true}", "application/json", 200, true},
        {own, mark, "{\"done\":false}", "application/json; charset=utf-8", 200, false},
        {own, mark, "{\"done\":true}", "application/json", 200, true},
    };
    for (auto& c : cases) {
        auto h = bearer();
        // An empty origin in the table means that the header is not sent at all, which differs
        // from sending the word null.
        if (!c.origin.empty()) h.emplace("Origin", c.origin);
        auto res = rx.client().Post(c.path.c_str(), h, c.body, c.type.c_str());
        ASSERT_TRUE(res) << c.origin;
        EXPECT_EQ(res->status, c.status) << c.origin << " " << c.path << " " << c.body;
        EXPECT_EQ(rx.store->list()->at(0).done, c.doneAfter) << c.origin << " " << c.body;
        EXPECT_FALSE(rx.store->list()->at(1).done);
    }
}

// A configured list replaces the default rule rather than adding to it: the address the receiver
// really listens on is refused. The scheme counts as well, so http and https on the same host are
// different origins.
TEST_P(InboxOnBoth, AGivenPublicOriginIsTheOnlyOneAllowed) {
    test::RunningReceiver rx(withInbox({"https://reports.example.org"}), GetParam());
    BM_NEED_STORE(rx.fresh);
    seed(rx, 1);
    std::string mark = "/inbox/reports/" + std::to_string(rx.store->list()->at(0).id) + "/done";
    struct Case {
        std::string origin;
        int status;
    };
    const Case cases[] = {{"http://127.0.0.1:" + std::to_string(rx.port), 403},
                          {"http://reports.example.org", 403},
                          {"https://reports.example.org", 200}};
    for (auto& c : cases) {
        auto h = bearer();
        h.emplace("Origin", c.origin);
        auto res = rx.client().Post(mark.c_str(), h, "{\"done\":true}", "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.origin;
    }
}

TEST_P(InboxOnBoth, ReportsComeNewestFirstAPageAtATimeAndBySearch) {
    test::RunningReceiver rx(withInbox(), GetParam());
    BM_NEED_STORE(rx.fresh);
    // With the one added below there are 46 reports, shown 20 to a page: 20 + 20 + 6 makes 3
    // pages. The first page holds the added one and reports 45 to 27, so the second starts at
    // report 26 and the third at report 6.
    seed(rx, 45);
    ASSERT_TRUE(rx.store->add("ゲートで落ちた 100%", receiver::utcNow()).ok());
    struct Case {
        std::string query;
        int status;
        long long total, pages;
        std::vector<std::string> first; // the first texts of the page
        std::size_t count;
    };
    // A page past the end is an empty list with the totals kept, while zero, negative, non-numeric
    // or overflowing page numbers are refused. "report 4" finds 7 texts: report 4 and reports 40
    // to 45. The search for %25 must find only the text with a percent sign; taken as an SQL
    // wildcard it would match all 46.
    const Case cases[] = {
        {"", 200, 46, 3, {"ゲートで落ちた 100%", "report 45"}, 20},
        {"?page=2", 200, 46, 3, {"report 26", "report 25"}, 20},
        {"?page=3", 200, 46, 3, {"report 6", "report 5"}, 6},
        {"?page=4", 200, 46, 3, {}, 0},
        {"?q=report+4", 200, 7, 1, {"report 45", "report 44"}, 7},
        {"?q=%E8%90%BD%E3%81%A1", 200, 1, 1, {"ゲートで落ちた 100%"}, 1},
        {"?q=%25", 200, 1, 1, {"ゲートで落ちた 100%"}, 1},
        {"?q=zzz", 200, 0, 0, {}, 0},
        {"?page=0", 400, 0, 0, {}, 0},
        {"?page=-1", 400, 0, 0, {}, 0},
        {"?page=two", 400, 0, 0, {}, 0},
        {"?page=99999999999999999999", 400, 0, 0, {}, 0},
    };
    for (auto& c : cases) {
        auto client = rx.client();
        client.set_url_encode(false); // the queries are written encoded already
        auto res = client.Get(("/inbox/reports" + c.query).c_str(), bearer());
        ASSERT_TRUE(res) << c.query;
        EXPECT_EQ(res->status, c.status) << c.query;
        // A refused query has no list to look at, so the zeros in its row are never compared.
        if (c.status != 200) continue;
        json j = parsed(res);
        EXPECT_EQ(j["total"], c.total) << c.query;
        EXPECT_EQ(j["pages"], c.pages) << c.query;
        // This has to stop the test on a mismatch, because the loop below indexes into the array.
        ASSERT_EQ(j["reports"].size(), c.count) << c.query;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(j["reports"][i]["text"], c.first[i]) << c.query;
        for (auto& r : j["reports"]) {
            EXPECT_TRUE(r["time"].is_string());
            EXPECT_TRUE(r["done"].is_boolean());
            EXPECT_TRUE(r["id"].is_number_integer());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, InboxOnBoth, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return test::backendName(info.param); });

// Without a configured token the inbox paths answer 404 rather than 401, so nothing shows that an
// inbox could exist there.
TEST(Inbox, IsOffWithoutAToken) {
    test::RunningReceiver rx;
    for (const char* path : {"/inbox", "/inbox/reports", "/inbox/inbox.js"}) {
        auto res = rx.client().Get(path, bearer(""));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << path;
    }
}

// Sixteen characters is the shortest token accepted, counted after trimming; the row with fifteen
// fails. Only the first line is looked at, so a blank first line is an error even when a good
// token follows.
TEST(Inbox, TheTokenFileGivesItsFirstLineTrimmed) {
    // The process id in the name keeps test processes running at the same time from writing to
    // each other's file.
    fs::path file = fs::temp_directory_path() / ("bm-token-" + std::to_string(::getpid()));
    struct Case {
        std::string content;
        std::string token; // empty: an error
    };
    const Case cases[] = {
        {"0123456789abcdef\n", "0123456789abcdef"},
        {"  0123456789abcdefXYZ \r\nsecond line\n", "0123456789abcdefXYZ"},
        {"0123456789abcde\n", ""}, // fifteen characters
        {"\n0123456789abcdef\n", ""},
        {"", ""},
    };
    for (auto& c : cases) {
        std::ofstream(file, std::ios::binary) << c.content;
        auto t = receiver::readTokenFile(file.string());
        if (c.token.empty()) {
            ASSERT_FALSE(t.ok()) << c.content;
            // The message has to name the file, so that whoever starts the receiver can tell which
            // path was wrong.
            EXPECT_NE(t.error().message.find(file.string()), std::string::npos);
        } else {
            ASSERT_TRUE(t.ok()) << c.content;
            EXPECT_EQ(*t, c.token);
        }
    }
    fs::remove(file);
    // The file is gone by now: a missing file is an error too, not an empty token.
    EXPECT_FALSE(receiver::readTokenFile(file.string()).ok());
}

// A Host header carries no scheme, so with an empty list both http and https origins match on host
// and port alone. An empty host matches nothing. Once a list is given only its entries count, and
// the last row is refused although origin and host agree.
TEST(Inbox, OriginsAllowedAreThePagesOwn) {
    struct Case {
        std::string origin, host;
        std::vector<std::string> allowed;
        bool ok;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8081", "127.0.0.1:8081", {}, true},
        {"https://reports.example.org", "reports.example.org", {}, true},
        {"http://127.0.0.1:8082", "127.0.0.1:8081", {}, false},
        {"http://127.0.0.1:8081", "", {}, false},
        {"", "127.0.0.1:8081", {}, false},
        {"null", "127.0.0.1:8081", {}, false},
        {"https://a.example", "127.0.0.1:8081", {"https://a.example"}, true},
        {"http://127.0.0.1:8081", "127.0.0.1:8081", {"https://a.example"}, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(receiver::originAllowed(c.origin, c.host, c.allowed), c.ok) << c.origin;
}

// Two receivers behind one load balancer, on one PostgreSQL: every acknowledged report is
// stored, and stored once.
TEST(Inbox, AThousandConcurrentReportsThroughTwoReceiversOnOnePostgresAreEachStoredOnce) {
    auto& pg = test::PostgresServer::get();
    if (!pg.ready()) {
        // Where PostgreSQL is required, its absence must fail the run; elsewhere the test is
        // skipped.
        if (test::postgresRequired()) FAIL() << pg.why();
        GTEST_SKIP() << pg.why();
    }
    std::string address = pg.newDatabase();
    ASSERT_FALSE(address.empty());
    // The server is built on *store, so the store is declared first and destroyed last. The thread
    // has to be joined before a Node goes away, since destroying a joinable std::thread ends the
    // process.
    struct Node {
        std::unique_ptr<receiver::ReportStore> store;
        std::unique_ptr<receiver::ReceiverServer> server;
        std::thread thread;
        int port = 0;
    };
    Node nodes[2];
    for (auto& n : nodes) {
        auto s = receiver::ReportStore::open(address);
        ASSERT_TRUE(s.ok()) << s.error().message;
        n.store = std::move(*s);
        receiver::ReceiverOptions o;
        // Port 0 lets the system choose a free port. bind() reports which one, and it is called
        // before the serving thread starts, so the clients below already know where to connect.
        o.port = 0;
        n.server = std::make_unique<receiver::ReceiverServer>(o, *n.store);
        n.port = *n.server->bind();
        n.thread = std::thread([&n] { n.server->serve(); });
    }
    constexpr int kClients = 40, kEach = 25;
    std::atomic<int> acknowledged{0};
    std::mutex failedMutex;
    std::set<std::string> failed;
    std::vector<std::thread> clients;
    for (int t = 0; t < kClients; ++t)
        clients.emplace_back([&, t] {
            // Client t sends its report i to node (t + i) % 2, so it alternates: t = 3 goes to 1,
            // 0, 1 and so on, and both receivers write at the same time. A new httplib client per
            // report means a new connection each time.
            for (int i = 0; i < kEach; ++i) {
                // From its own loopback address, as players on many machines would be.
                httplib::Client c("127.0.0.1", nodes[(t + i) % 2].port);
                // Connections are limited per client address. With an address of its own and one
                // report at a time, no client thread uses up another's share, and a refusal would
                // point to a real fault.
                c.set_socket_options([t](socket_t sock) {
                    sockaddr_in local{};
                    local.sin_family = AF_INET;
                    local.sin_addr.s_addr = htonl(0x7F000100u + static_cast<uint32_t>(t)); // 127.0.1.t
                    int on = 1; // the port is chosen at connect, so no closing connection's is taken
                    ::setsockopt(sock, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
                    (void)!::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local);
                });
                // The pair t-i is unique among the 1000 texts, which lets the set at the end tell
                // a lost report from one stored twice.
                std::string body = "entry.1000000=" + std::to_string(t) + "-" + std::to_string(i);
                auto res = c.Post("/report", body, "application/x-www-form-urlencoded");
                if (res && res->status == 200) ++acknowledged;
                else {
                    // The counter is atomic, but the set is shared by all client threads and needs
                    // the lock. It is only there to explain a failed count.
                    std::lock_guard<std::mutex> lock(failedMutex);
                    failed.insert(res ? "status " + std::to_string(res->status) + " " + res->body
                                      : "error " + httplib::to_string(res.error()));
                }
            }
        });
    for (auto& c : clients) c.join();
    for (auto& n : nodes) {
        // Stopping comes before joining, because the thread is inside serve() until then.
        n.server->stop();
        n.thread.join();
    }
    EXPECT_EQ(acknowledged.load(), kClients * kEach) << testing::PrintToString(failed);
    // Both nodes share one database, so reading through the first shows what either of them
    // stored.
    auto list = nodes[0].store->list();
    ASSERT_TRUE(list.ok());
    std::set<std::string> texts;
    for (auto& r : *list) texts.insert(r.text);
    EXPECT_EQ(list->size(), static_cast<std::size_t>(kClients * kEach));
    // The row count alone could hide a fault: one report lost and another stored twice still makes
    // 1000 rows, but only 999 different texts.
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kClients * kEach));
}
