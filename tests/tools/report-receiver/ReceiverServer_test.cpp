#include "tools/report-receiver/ReceiverServer.h"
#include "tests/tools/report-receiver/ReceiverTestSupport.h"

#include <httplib.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace bm;
namespace fs = std::filesystem;

namespace {
// The receiver on a free loopback port, serving on a thread of its own.
struct Running {
    explicit Running(receiver::ReceiverOptions o = {}) {
        store = std::move(*receiver::ReportStore::open(db.str()));
        o.port = 0;
        server = std::make_unique<receiver::ReceiverServer>(std::move(o), *store);
        port = *server->bind();
        thread = std::thread([this] { server->serve(); });
    }
    ~Running() {
        server->stop();
        thread.join();
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_decompress(false);
        return c;
    }
    std::size_t stored() const { return store->list()->size(); }
    test::TempDb db;
    std::unique_ptr<receiver::ReportStore> store;
    std::unique_ptr<receiver::ReceiverServer> server;
    int port = 0;
    std::thread thread;
};

int postStatus(const Running& rx, const std::string& body, const std::string& type, const std::string& path = "/report") {
    auto res = rx.client().Post(path.c_str(), body, type.c_str());
    return res ? res->status : -1;
}

std::string gunzip(const std::string& z) {
    z_stream zs{};
    inflateInit2(&zs, 15 + 16);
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

TEST(ReceiverServer, StoresAWellFormedReportAndAnswers200) {
    Running rx;
    EXPECT_EQ(postStatus(rx, "entry.1000000=%5BFernwhistle%5Dhello", "application/x-www-form-urlencoded"), 200);
    EXPECT_EQ(postStatus(rx, "entry.1000000=x", "application/x-www-form-urlencoded; charset=utf-8"), 200);
    auto list = rx.store->list();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].text, "[Fernwhistle]hello");
}

TEST(ReceiverServer, RefusesWhatIsNotAReportAndStoresNothing) {
    Running rx;
    const std::string form = "application/x-www-form-urlencoded";
    struct Case {
        std::string body, type, path;
        int status;
    };
    const std::string big = "entry.1000000=" + std::string(64 * 1024, 'a');
    const Case cases[] = {
        {"entry.1000000=x", "text/plain", "/report", 415},
        {"{\"entry.1000000\":\"x\"}", "application/json", "/report", 415},
        {"other=x", form, "/report", 400},
        {"entry.1000000=%zz", form, "/report", 400},
        {big, form, "/report", 413},
        {"entry.1000000=x", form, "/elsewhere", 404},
    };
    for (auto& c : cases) EXPECT_EQ(postStatus(rx, c.body, c.type, c.path), c.status) << c.type << " " << c.path;
    // A body without a declared length is cut off at the limit as well.
    auto chunked = rx.client().Post(
        "/report",
        [&](std::size_t offset, httplib::DataSink& sink) {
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
    EXPECT_EQ(rx.stored(), 0u);
    // Exactly at the limit is still a report.
    std::string edge = "entry.1000000=" + std::string(64 * 1024 - 14, 'b');
    ASSERT_EQ(edge.size(), 64u * 1024);
    EXPECT_EQ(postStatus(rx, edge, form), 200);
    EXPECT_EQ(rx.stored(), 1u);
}

TEST(ReceiverServer, ConcurrentPostsLoseNothing) {
    Running rx;
    constexpr int kThreads = 8, kEach = 25;
    std::vector<std::thread> ts;
    std::atomic<int> ok{0};
    for (int t = 0; t < kThreads; ++t)
        ts.emplace_back([&, t] {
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
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(ReceiverServer, ServesTheStaticFolderWithTypesAndGzip) {
    fs::path dir = fs::temp_directory_path() / ("bm-static-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "www");
    std::string page = "<!doctype html><title>Brackenmoor</title>" + std::string(2000, 'x');
    std::ofstream(dir / "www" / "index.html") << page;
    std::ofstream(dir / "www" / "game.wasm", std::ios::binary) << std::string(5000, '\1');
    std::ofstream(dir / "outside.txt") << "no";
    receiver::ReceiverOptions o;
    o.staticFiles = receiver::StaticFiles::open((dir / "www").string());
    {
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
            EXPECT_LT(z->body.size(), 1000u) << path;
        }
        auto wasm = c.Get("/game.wasm", {{"Accept-Encoding", "gzip"}});
        EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
        EXPECT_EQ(gunzip(wasm->body), std::string(5000, '\1'));
        EXPECT_EQ(c.Get("/../outside.txt")->status, 404);
        EXPECT_EQ(c.Get("/%2e%2e/outside.txt")->status, 404);
        EXPECT_EQ(c.Get("/missing.js")->status, 404);
        EXPECT_EQ(postStatus(rx, "entry.1000000=x", "application/x-www-form-urlencoded"), 200);
    }
    fs::remove_all(dir);
}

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
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_EQ(out, "{\"id\":1,\"time\":\"2026-12-22T10:00:00.000Z\",\"text\":\"[Fernwhistle]a \\\"b\\\"\"}\n");
}
