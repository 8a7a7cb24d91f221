/*
 * Checks the receiver from the client's side: which form posts are stored, how slow or surplus
 * connections are treated, and how static files are sent. The receiver runs inside the test
 * process, and the tests reach it through httplib, or through raw sockets where a request must
 * stay unfinished or come from a chosen loopback address. Connection limits count by client
 * address, which is why that address matters. What a post left behind is read straight from the
 * store.
 */
#include "tests/tools/report-receiver/ReceiverTestSupport.h"
#include "tools/report-receiver/ReceiverServer.h"

#include <httplib.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace bm;
namespace fs = std::filesystem;

namespace {
using Running = test::RunningReceiver;
using test::Backend;

// Tests on this class touch stored reports and run on both backends; those on connections and
// static files use plain TEST and the default store.
class ReceiverOnBoth : public testing::TestWithParam<Backend> {};

// No answer at all gives -1, which equals no HTTP status, so a dropped connection fails the
// comparison instead of crashing on an empty result.
int postStatus(const Running& rx, const std::string& body, const std::string& type,
               const std::string& path = "/report") {
    auto res = rx.client().Post(path.c_str(), body, type.c_str());
    return res ? res->status : -1;
}

// A raw TCP connection from the given loopback address to the receiver; -1 when it fails.
int connectFrom(const char* from, int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    // The local port stays 0 from the zeroed struct, so bind fixes the address only and the system
    // picks a port.
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    // Fifteen seconds without data end a recv, so a server that never closes shows up as "timeout"
    // in readToClose rather than hanging the test.
    timeval tv{15, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

// Slow clients are meant to be cut off, so a send to a closed connection is expected and its
// result is ignored. Without MSG_NOSIGNAL such a send would raise SIGPIPE and end the whole test
// process.
void sendAll(int fd, const std::string& s) { (void)!::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }

// What the peer sends until it closes (or the receive timeout ends it: then "timeout").
std::string readToClose(int fd) {
    std::string out;
    char buf[1024];
    for (;;) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // Other errors, such as a reset by the server, count as a close: what had arrived before
        // is returned, perhaps nothing.
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? "timeout" : out;
        if (n == 0) return out;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

std::string gzip(const std::string& data) {
    z_stream zs{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own format.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is asked after the init because it depends on the chosen settings. With that
    // much room a single deflate call with Z_FINISH completes the stream, and total_out then gives
    // the real length.
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// A folder of files for the static tests, removed afterwards.
struct Folder {
    // Only www is served. The folder around it is for files that must stay out of reach, such as
    // outside.txt. Leftovers from an earlier run with the same process id are cleared first.
    explicit Folder(const std::string& name) {
        dir = fs::temp_directory_path() / ("bm-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "www");
    }
    ~Folder() { fs::remove_all(dir); }
    // Writing to an existing name replaces its content, which the changed-file check on tags
    // relies on.
    void write(const std::string& rel, const std::string& data) const {
        std::ofstream(dir / "www" / rel, std::ios::binary) << data;
    }
    fs::path dir;
};

std::string gunzip(const std::string& z) {
    z_stream zs{};
    inflateInit2(&zs, 15 + 16);
    // The room is fixed at 1 MiB and anything longer would be cut off; the body unpacked here is
    // 5000 bytes.
    std::string out(1 << 20, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
    zs.avail_in = static_cast<uInt>(z.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    inflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return out;
}
} // namespace

TEST_P(ReceiverOnBoth, StoresAWellFormedReportAndAnswers200) {
    Running rx({}, GetParam());
    BM_NEED_STORE(rx.fresh);
    EXPECT_EQ(
        postStatus(rx, "entry.1000000=%5BFernwhistle%5Dhello", "application/x-www-form-urlencoded"),
        200);
    EXPECT_EQ(postStatus(rx, "entry.1000000=x", "application/x-www-form-urlencoded; charset=utf-8"),
              200);
    auto list = rx.store->list();
    ASSERT_EQ(list->size(), 2u);
    // The store lists the oldest report first, so index 0 is the first post, though the inbox
    // shows the newest first. The stored text is the decoded one: %5B and %5D have become
    // brackets.
    EXPECT_EQ((*list)[0].text, "[Fernwhistle]hello");
}

TEST_P(ReceiverOnBoth, RefusesWhatIsNotAReportAndStoresNothing) {
    Running rx({}, GetParam());
    BM_NEED_STORE(rx.fresh);
    const std::string form = "application/x-www-form-urlencoded";
    struct Case {
        std::string body, type, path;
        int status;
    };
    // The field name and its equals sign take 14 bytes, so this body has 65536 + 14 = 65550 bytes,
    // just past the limit of 64 KiB.
    const std::string big = "entry.1000000=" + std::string(64 * 1024, 'a');
    const Case cases[] = {
        {"entry.1000000=x", "text/plain", "/report", 415},
        {"{\"entry.1000000\":\"x\"}", "application/json", "/report", 415},
        {"other=x", form, "/report", 400},
        {"entry.1000000=%zz", form, "/report", 400},
        {big, form, "/report", 413},
        {"entry.1000000=x", form, "/elsewhere", 404},
    };
    for (auto& c : cases)
        EXPECT_EQ(postStatus(rx, c.body, c.type, c.path), c.status) << c.type << " " << c.path;
    // A body without a declared length is cut off at the limit as well.
    auto chunked = rx.client().Post(
        "/report",
        [&](std::size_t offset, httplib::DataSink& sink) {
            // Called again with a growing offset, this sends pieces of 4096 bytes: sixteen full
            // ones and a last one of 14, unless the server stops reading earlier. done() marks the
            // end of a body whose length was never announced.
            if (offset >= big.size()) {
                sink.done();
                return true;
            }
            sink.write(big.data() + offset, std::min<std::size_t>(4096, big.size() - offset));
            return true;
        },
        form.c_str());
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->status, 413);
    // Counted after all the refusals together, so one that stored its text before answering would
    // be noticed.
    EXPECT_EQ(rx.stored(), 0u);
    // Exactly at the limit is still a report.
    std::string edge = "entry.1000000=" + std::string(64 * 1024 - 14, 'b');
    // The limit covers the whole body, name included: 14 + 65522 = 65536 bytes is accepted, and
    // one byte more would not be.
    ASSERT_EQ(edge.size(), 64u * 1024);
    EXPECT_EQ(postStatus(rx, edge, form), 200);
    EXPECT_EQ(rx.stored(), 1u);
}

TEST_P(ReceiverOnBoth, RefusesEmptyUnreadableAndMalformedTextsSayingWhy) {
    Running rx({}, GetParam());
    BM_NEED_STORE(rx.fresh);
    struct Case {
        std::string body, answer;
    };
    // The second row decodes to two spaces, a line feed and a tab, which is as empty as no text. A
    // broken escape in an unrelated field refuses the report even though its own field is fine. C3
    // 28 is a lead byte followed by an ordinary parenthesis.
    const Case cases[] = {
        {"entry.1000000=", "the report is empty\n"},
        {"entry.1000000=+%20%0A%09", "the report is empty\n"},
        {"entry.1000000", "the report is empty\n"},
        {"entry.1000000=a%00b", "the report is not UTF-8 text (or holds a NUL byte)\n"},
        {"entry.1000000=%C3%28", "the report is not UTF-8 text (or holds a NUL byte)\n"},
        {"entry.1000000=%ED%A0%80", "the report is not UTF-8 text (or holds a NUL byte)\n"},
        {"entry.1000000=%C0%AF", "the report is not UTF-8 text (or holds a NUL byte)\n"},
        {"entry.1000000=50%", "malformed % escape in the form\n"},
        {"entry.1000000=%zz", "malformed % escape in the form\n"},
        {"x=%G1&entry.1000000=ok", "malformed % escape in the form\n"},
        {"other=1", "missing field entry.1000000\n"},
    };
    for (auto& c : cases) {
        auto res = rx.client().Post("/report", c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, 400) << c.body;
        EXPECT_EQ(res->body, c.answer) << c.body;
    }
    EXPECT_EQ(rx.stored(), 0u);
    // Well-formed three-byte and four-byte characters pass and are stored byte for byte, so the
    // refusals above are not aimed at non-ASCII text as such.
    EXPECT_EQ(
        postStatus(rx, "entry.1000000=%E3%81%82%F0%9F%98%80", "application/x-www-form-urlencoded"),
        200);
    EXPECT_EQ(rx.store->list()->at(0).text, "\xE3\x81\x82\xF0\x9F\x98\x80");
}

TEST(ReceiverServer, AReportIsAnsweredWhileFiftySlowClientsHoldConnections) {
    Running rx;
    std::vector<int> slow;
    for (int i = 0; i < 50; ++i) {
        int fd = connectFrom("127.0.0.2", rx.port);
        ASSERT_GE(fd, 0);
        // The blank line that ends the headers is never sent, so the server keeps waiting for the
        // rest of the request.
        sendAll(fd, "POST /report HTTP/1.1\r\nHost: x\r\n");
        slow.push_back(fd);
    }
    // Keep them trickling, a header line at a time, while the real report comes in.
    std::atomic<bool> done{false};
    std::thread drip([&] {
        for (int k = 0; !done; ++k) {
            for (int fd : slow) sendAll(fd, "X-Slow-" + std::to_string(k) + ": 1\r\n");
            // The half second between header lines is slept in five parts, so the thread notices
            // done within about 100 ms.
            for (int i = 0; i < 5 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Gives the slow connections time to reach the server, so that the report really arrives while
    // they are held.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    httplib::Client c("127.0.0.1", rx.port);
    c.set_read_timeout(20, 0);
    auto res = c.Post("/report", "entry.1000000=still+heard", "application/x-www-form-urlencoded");
    // The thread is stopped and joined before the first assertion on the result. An assertion that
    // returned earlier would destroy a joinable thread and end the process.
    done = true;
    drip.join();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    ASSERT_EQ(rx.stored(), 1u);
    EXPECT_EQ(rx.store->list()->at(0).text, "still heard");
    // One address holds at most its share of connections; the others were turned away.
    // (each waits its short grace for a slot first)
    const long extra = 50 - receiver::ConnectionLimits{}.perClient;
    // Refusals trickle in only after each surplus connection has used up its wait, so the count is
    // polled for up to 100 × 50 ms, or five seconds. The check after the loop then demands the
    // exact number, no more and no less.
    for (int i = 0; i < 100 && rx.server->refused() < extra; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(rx.server->refused(), extra);
    for (int fd : slow) ::close(fd);
}

TEST(ReceiverServer, ASlowRequestIsCutOffAtItsDeadlineAndTheExtraConnectionRefused) {
    receiver::ReceiverOptions o;
    // Header lines will come every 200 ms, inside the 400 ms read timeout, so that timeout never
    // fires on connection a. Only the 800 ms deadline for the whole request can end it.
    o.limits.requestDeadline = std::chrono::milliseconds(800);
    o.limits.readTimeout = std::chrono::milliseconds(400);
    o.limits.perClient = 2;
    Running rx(o);
    int a = connectFrom("127.0.0.3", rx.port), b = connectFrom("127.0.0.3", rx.port);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // Both connections must have been counted before the third arrives, or the third could take
    // one of the two places.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    int third = connectFrom("127.0.0.3", rx.port);
    ASSERT_GE(third, 0);
    EXPECT_EQ(readToClose(third).substr(0, 12), "HTTP/1.1 503");
    // A header line every 200 ms never finishes the request: the deadline closes it.
    std::atomic<bool> stop{false};
    std::thread drip([&] {
        // Sixty rounds of 200 ms bound the thread to about twelve seconds even if stop were never
        // set.
        for (int k = 0; !stop && k < 60; ++k) {
            sendAll(a, "X-Slow: 1\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    auto started = std::chrono::steady_clock::now();
    std::string answer = readToClose(a);
    auto took = std::chrono::steady_clock::now() - started;
    stop = true;
    drip.join();
    // What the server says before closing is left open, and an empty answer will do. What matters
    // is that it closed on its own, long before the 15 second receive timeout of the socket.
    EXPECT_NE(answer, "timeout");
    EXPECT_LT(took, std::chrono::seconds(10));
    for (int fd : {a, b, third}) ::close(fd);
    // The address has its connections back once they are closed.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    int again = connectFrom("127.0.0.3", rx.port);
    // Content-Length is 15: 14 bytes of name and equals sign plus the y. Connection: close makes
    // the server end the connection after its answer; otherwise readToClose would wait on an idle
    // one.
    sendAll(
        again,
        "POST /report HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 15\r\nConnection: close\r\n\r\nentry.1000000=y");
    EXPECT_EQ(readToClose(again).substr(0, 15), "HTTP/1.1 200 OK");
    ::close(again);
}

// One place per address and a wait of up to 400 ms. In the first case the place is freed about 50
// ms after the second connection arrives, so that one is served. In the second case nobody leaves
// and the wait ends in a 503.
TEST(ReceiverServer, AConnectionPastTheLimitWaitsBrieflyForOneToClose) {
    receiver::ReceiverOptions o;
    o.limits.perClient = 1;
    o.limits.slotWait = std::chrono::milliseconds(400);
    Running rx(o);
    const std::string post =
        "POST /report HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 15\r\nConnection: close\r\n\r\nentry.1000000=y";
    struct Case {
        int closeAfterMs; // when the first connection goes; -1: it stays
        std::string answer;
    };
    const Case cases[] = {{50, "HTTP/1.1 200"}, {-1, "HTTP/1.1 503"}};
    for (auto& c : cases) {
        int first = connectFrom("127.0.0.4", rx.port);
        // An unfinished request keeps the first connection open and its place taken.
        sendAll(first, "POST /report HTTP/1.1\r\n");
        // The first connection has to be counted before the second one comes, or the two could
        // swap roles.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int second = connectFrom("127.0.0.4", rx.port);
        std::thread closer;
        if (c.closeAfterMs >= 0)
            closer = std::thread([&] {
                // The closer thread only shuts the connection down and leaves the descriptor open.
                // Closing it here as well as below could hit a descriptor number that had
                // meanwhile been given to something else.
                std::this_thread::sleep_for(std::chrono::milliseconds(c.closeAfterMs));
                ::shutdown(first, SHUT_RDWR);
            });
        sendAll(second, post);
        EXPECT_EQ(readToClose(second).substr(0, 12), c.answer) << c.closeAfterMs;
        if (closer.joinable()) closer.join();
        ::close(first);
        ::close(second);
        // The server needs a moment to free the places, or the next case would begin with the
        // address already full.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

TEST_P(ReceiverOnBoth, ConcurrentPostsLoseNothing) {
    Running rx({}, GetParam());
    BM_NEED_STORE(rx.fresh);
    constexpr int kThreads = 8, kEach = 25;
    std::vector<std::thread> ts;
    std::atomic<int> ok{0};
    for (int t = 0; t < kThreads; ++t)
        ts.emplace_back([&, t] {
            // Each thread has its own client and posts one report after another, so at most eight
            // requests are under way at once.
            httplib::Client c("127.0.0.1", rx.port);
            for (int i = 0; i < kEach; ++i) {
                auto body = "entry.1000000=" + std::to_string(t) + "-" + std::to_string(i);
                auto res = c.Post("/report", body, "application/x-www-form-urlencoded");
                if (res && res->status == 200) ++ok;
            }
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(ok.load(), kThreads * kEach);
    auto list = rx.store->list();
    ASSERT_EQ(list->size(), static_cast<std::size_t>(kThreads * kEach));
    std::set<std::string> texts;
    for (auto& r : *list) texts.insert(r.text);
    // 200 rows with 200 different texts: nothing lost, nothing stored twice, nothing mixed up
    // between threads.
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(ReceiverServer, ServesTheStaticFolderWithTypesAndItsGzipCopies) {
    Folder site("static");
    fs::path dir = site.dir;
    // The 2000 equal characters make the page large plain and tiny compressed, so the size check
    // below can tell which copy was sent.
    std::string page = "<!doctype html><title>Brackenmoor</title>" + std::string(2000, 'x');
    site.write("index.html", page);
    site.write("index.html.gz", gzip(page));
    site.write("game.wasm", std::string(5000, '\1'));
    site.write("game.wasm.gz", gzip(std::string(5000, '\1')));
    // The file lies beside www, one step up. It really exists, so the 404 for both spellings of
    // the path, plain and percent-encoded, shows that the step is refused and not merely that
    // nothing was found.
    std::ofstream(dir / "outside.txt") << "no";
    receiver::ReceiverOptions o;
    o.staticFiles = receiver::StaticFiles::open((dir / "www").string());
    Running rx(o);
    auto c = rx.client();
    auto plain = c.Get("/");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 200);
    EXPECT_EQ(plain->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    EXPECT_EQ(plain->body, page);
    for (const char* path : {"/index.html", "/game.wasm"}) {
        auto z = c.Get(path, {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(z) << path;
        EXPECT_EQ(z->get_header_value("Content-Encoding"), "gzip") << path;
        // The plain files have more than 2000 and exactly 5000 bytes, so a body under 1000 can
        // only be the compressed copy.
        EXPECT_LT(z->body.size(), 1000u) << path;
    }
    auto wasm = c.Get("/game.wasm", {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(gunzip(wasm->body), std::string(5000, '\1'));
    EXPECT_EQ(c.Get("/../outside.txt")->status, 404);
    EXPECT_EQ(c.Get("/%2e%2e/outside.txt")->status, 404);
    EXPECT_EQ(c.Get("/missing.js")->status, 404);
    // Serving a folder must not displace the report path.
    EXPECT_EQ(postStatus(rx, "entry.1000000=x", "application/x-www-form-urlencoded"), 200);
}

TEST(ReceiverServer, AnswersWithThePrecompressedCopyTheClientTakes) {
    Folder site("precompressed");
    // The .br content is not real Brotli data. The server passes a prepared copy on as it lies on
    // disk, so any recognisable bytes will do.
    const std::string js = "console.log('brackenmoor');\n", br = "BROTLI-BYTES", gz = gzip(js);
    // A name with a content hash changes whenever the content does, so it may be cached for a
    // year, 365 × 86400 = 31536000 seconds. Files with fixed names get no-cache and have to be
    // revalidated.
    const std::string hashed = "app.3f9a2c1b7d.js", forever = "public, max-age=31536000, immutable";
    site.write(hashed, js);
    site.write(hashed + ".br", br);
    site.write(hashed + ".gz", gz);
    site.write("index.html", "<p>hi</p>");
    site.write("index.html.gz", gzip("<p>hi</p>"));
    site.write("icon.png", "PNG");
    // A copy that is a link out of the folder is never served.
    std::ofstream(site.dir / "elsewhere.br") << "OUTSIDE";
    site.write("sw.js", "self;");
    fs::create_symlink(site.dir / "elsewhere.br", site.dir / "www" / "sw.js.br");
    receiver::ReceiverOptions o;
    o.staticFiles = receiver::StaticFiles::open((site.dir / "www").string());
    Running rx(o);
    struct Case {
        std::string path, accept, encoding, body, cache;
    };
    // At equal weight br is preferred to gzip whatever their order; otherwise the higher q wins,
    // and q=0 rules a coding out. A star stands for any coding and so yields br. With "*;q=0" the
    // plain file is still sent rather than an error. Where no usable copy exists the next choice
    // is taken: index.html has only gzip, icon.png nothing.
    const Case cases[] = {
        {"/" + hashed, "gzip, deflate, br", "br", br, forever},
        {"/" + hashed, "gzip", "gzip", gz, forever},
        {"/" + hashed, "br;q=0, gzip", "gzip", gz, forever},
        {"/" + hashed, "gzip;q=1.0, br;q=0.5", "gzip", gz, forever},
        {"/" + hashed, "", "", js, forever},
        {"/" + hashed, "identity", "", js, forever},
        {"/" + hashed, "*", "br", br, forever},
        {"/" + hashed, "*;q=0", "", js, forever},
        {"/index.html", "br, gzip", "gzip", gzip("<p>hi</p>"), "no-cache"},
        {"/icon.png", "br, gzip", "", "PNG", "no-cache"},
        {"/sw.js", "br", "", "self;", "no-cache"},
    };
    std::set<std::string> tags;
    for (auto& c : cases) {
        httplib::Headers h;
        // An empty entry means that the header is left out, not sent empty.
        if (!c.accept.empty()) h.emplace("Accept-Encoding", c.accept);
        auto res = rx.client().Get(c.path.c_str(), h);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, 200) << c.path << " " << c.accept;
        EXPECT_EQ(res->get_header_value("Content-Encoding"), c.encoding) << c.path << " " << c.accept;
        EXPECT_EQ(res->body, c.body) << c.path << " " << c.accept;
        EXPECT_EQ(res->get_header_value("Cache-Control"), c.cache) << c.path;
        // Vary is expected even when the plain file is sent; without it a shared cache could hand
        // one client's coding to another that cannot read it.
        EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding") << c.path;
        std::string tag = res->get_header_value("ETag");
        ASSERT_GE(tag.size(), 3u);
        EXPECT_EQ(tag.front(), '"') << "a strong tag: " << tag;
        // The coding is appended after the tag's closing quote, so equal tags on different codings
        // remain separate entries here.
        if (c.path == "/" + hashed) tags.insert(tag + c.encoding);
    }
    // Each coding of the file is its own body, with its own tag.
    std::set<std::string> distinct;
    // Cutting after the last quote removes the coding again. Three tags must remain, for br, gzip
    // and plain. One tag shared by two codings would leave fewer, and a tag that changed between
    // requests would leave more.
    for (auto& t : tags) distinct.insert(t.substr(0, t.rfind('"') + 1));
    EXPECT_EQ(distinct.size(), 3u);
}

TEST(ReceiverServer, AnswersNotModifiedToATagItStillHas) {
    Folder site("etag");
    site.write("data.json", "{\"a\":1}");
    site.write("data.json.gz", gzip("{\"a\":1}"));
    receiver::ReceiverOptions o;
    o.staticFiles = receiver::StaticFiles::open((site.dir / "www").string());
    Running rx(o);
    auto first = rx.client().Get("/data.json");
    auto firstGz = rx.client().Get("/data.json", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(first && firstGz);
    const std::string tag = first->get_header_value("ETag"),
                      gzTag = firstGz->get_header_value("ETag");
    ASSERT_NE(tag, gzTag);
    struct Case {
        std::string ifNoneMatch, accept;
        int status;
    };
    // The comparison ignores the weak mark W/, takes any member of a list, and lets a star match
    // whatever is there. A tag counts only for the coding it belongs to: the gzip tag on a plain
    // request gets the full body, and so does the reverse.
    const Case cases[] = {
        {tag, "", 304},       {"W/" + tag, "", 304},  {"\"other\", " + tag, "", 304},
        {"*", "", 304},       {"\"other\"", "", 200}, {gzTag, "", 200},
        {gzTag, "gzip", 304}, {tag, "gzip", 200},
    };
    for (auto& c : cases) {
        httplib::Headers h{{"If-None-Match", c.ifNoneMatch}};
        if (!c.accept.empty()) h.emplace("Accept-Encoding", c.accept);
        auto res = rx.client().Get("/data.json", h);
        ASSERT_TRUE(res) << c.ifNoneMatch;
        EXPECT_EQ(res->status, c.status) << c.ifNoneMatch << " " << c.accept;
        if (c.status == 304) {
            EXPECT_TRUE(res->body.empty());
            // The 304 repeats the tag of the coding that would have been sent, so the client knows
            // which of its stored bodies is still good.
            EXPECT_EQ(res->get_header_value("ETag"), c.accept.empty() ? tag : gzTag);
        }
    }
    // A changed file has a new tag: the old one no longer matches.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The pause above moves the file's time on, and the new content is also one byte longer, 8
    // instead of 7.
    site.write("data.json", "{\"a\":22}");
    auto changed = rx.client().Get("/data.json", {{"If-None-Match", tag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "{\"a\":22}");
    EXPECT_NE(changed->get_header_value("ETag"), tag);
}

TEST(ReceiverServer, StreamsALargeFileWithoutHoldingItInMemory) {
    Folder site("large");
    // 160 << 20 is 167772160 bytes. Seeking past the end and writing one byte leaves holes that
    // read as zeros, so the file takes up little disk space; the last mark, at kSize - 1, fixes
    // its length.
    constexpr std::size_t kSize = 160u << 20; // sparse: zeros but for three marks
    {
        std::ofstream f(site.dir / "www" / "big.wasm", std::ios::binary);
        f.write("A", 1);
        f.seekp(static_cast<std::streamoff>(kSize / 2 + 3));
        f.write("B", 1);
        f.seekp(static_cast<std::streamoff>(kSize - 1));
        f.write("C", 1);
    }
    receiver::ReceiverOptions o;
    o.staticFiles = receiver::StaticFiles::open((site.dir / "www").string());
    Running rx(o);
    // ru_maxrss is a peak that never falls, so it is read only after the server is up. The
    // difference is then what the download added.
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    std::size_t got = 0;
    std::string marks;
    auto c = rx.client();
    // The receiver callback takes each piece and lets it go. Collecting the body in the client
    // would raise the very peak that is being measured.
    auto res = c.Get("/big.wasm", [&](const char* data, std::size_t len) {
        // Only nonzero bytes are noted, each with its offset in the whole file. A piece that was
        // dropped, repeated or swapped would move a mark or change the total; the expected result
        // is A0B83886083C167772159.
        for (std::size_t i = 0; i < len; ++i)
            if (data[i]) marks += data[i] + std::to_string(got + i);
        got += len;
        return true;
    });
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Content is checked before memory, since a transfer that broke off early would keep the peak
    // low as well. The allowed growth is 32 MiB, a fifth of the file.
    EXPECT_EQ(got, kSize);
    EXPECT_EQ(marks, "A0B" + std::to_string(kSize / 2 + 3) + "C" + std::to_string(kSize - 1));
    // The peak size of this process (server and client) grew by far less than the file.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32L * 1024) << "KiB";
}

// Runs the real program as a separate process on a database filled beforehand. The inner block
// closes the store before that process opens it, and the fixed time makes the output predictable
// to the byte.
TEST(ReceiverServer, ListsStoredReportsFromTheCommandLine) {
    test::TempDb db;
    {
        auto s = receiver::ReportStore::open(db.str());
        ASSERT_TRUE((*s)->add("[Fernwhistle]a \"b\"", "2026-12-22T10:00:00.000Z").ok());
    }
    std::string cmd = std::string(BM_RECEIVER) + " list --db '" + db.str() + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the program and returns its exit status, so output that looks right does
    // not excuse a failed exit.
    EXPECT_EQ(::pclose(p), 0);
    // One JSON object on one line, with the quotes inside the text escaped and the fields in
    // exactly this order.
    EXPECT_EQ(out, "{\"id\":1,\"time\":\"2026-12-22T10:00:00.000Z\",\"text\":\"[Fernwhistle]a "
                   "\\\"b\\\"\",\"done\":false}\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, ReceiverOnBoth, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return test::backendName(info.param); });
