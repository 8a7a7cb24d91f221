/*
 * Sends bug reports from a running game over real HTTP on loopback and checks the panels, the log
 * lines and what arrives. A test picks the far end, which is the project's receiver with a
 * database, a small scripted server or a closed port. Then send() points the game at it, goes
 * through the confirmation and runs frames until an answer panel shows. mainScene comes first, as
 * it loads the scene and clears its events.
 */
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestGame.h"
#include "tools/report-receiver/ReceiverServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

using namespace bm;
namespace fs = std::filesystem;

namespace {
// The report receiver of the project on loopback, with its own database.
struct LiveReceiver {
    // The process id and the counter keep the database files of parallel runs and of several
    // receivers apart.
    LiveReceiver() {
        db = fs::temp_directory_path() /
             ("bm-reports-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + ".db");
        store = std::move(*receiver::ReportStore::open(db.string()));
        receiver::ReceiverOptions o;
        // Port 0 lets the system pick a free one. bind returns the number and is called before the
        // thread starts, so url() is right as soon as the constructor ends.
        o.port = 0;
        server = std::make_unique<receiver::ReceiverServer>(o, *store);
        port = *server->bind();
        thread = std::thread([this] { server->serve(); });
    }
    ~LiveReceiver() {
        // The order matters: stop lets serve return so that join can finish, the server goes
        // before the store it refers to, and the files are removed only after the store is gone.
        server->stop();
        thread.join();
        server.reset();
        store.reset();
        // SQLite may leave these two side files next to a database; removing one that does not
        // exist is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db.string() + suffix);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/report"; }
    fs::path db;
    std::unique_ptr<receiver::ReportStore> store;
    std::unique_ptr<receiver::ReceiverServer> server;
    int port = 0;
    std::thread thread;
    static inline int n = 0;
};

bool fieldShown(test::TestGame& g, const std::string& field) {
    return g.ok("shown ReportBugs." + field)["shown"].get<bool>();
}

// Sends the report text as the player would: send, then yes; runs frames until an answer
// panel is shown (for at most about ten seconds).
void send(test::TestGame& g, const std::string& endpoint, const std::string& text) {
    g.engine().setSetting("bugReport.endpoint", endpoint);
    g.ok("settext ReportBugs.ReportText " + text);
    g.ok("call ReportBugs Ontextup");
    EXPECT_TRUE(fieldShown(g, "ReportConfirmation"));
    g.ok("call ReportBugs OnClick");
    // The sleep gives the network real time, and the frames let the game notice the answer.
    // Running out after 1000 rounds of 10 ms reports nothing here; the callers' panel checks fail
    // instead.
    for (int i = 0; i < 1000; ++i) {
        if (fieldShown(g, "ReportCloseConfirmation") || fieldShown(g, "ReportErrorConfirmation"))
            return;
        g.ok("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<std::string> logs(test::TestGame& g) {
    std::vector<std::string> out;
    for (auto& e : g.take("log")) out.push_back(e["text"]);
    return out;
}

test::TestGame& mainScene(test::TestGame& g) {
    g.ok("scene SampleScene");
    g.take();
    return g;
}
} // namespace

TEST(ReportBugs, ALiveReceiverStoresTheTextByteExact) {
    LiveReceiver rx;
    test::TestGame g;
    mainScene(g);
    // A shell would act on these characters, and form decoding would turn an unescaped %41 into A
    // and + into a space.
    const std::string text = "落ちました $(rm -rf ~); `id` | cat > /tmp/x & echo 'q' \"w\" %41+ \\";
    send(g, rx.url(), text);
    EXPECT_TRUE(fieldShown(g, "ReportCloseConfirmation"));
    EXPECT_FALSE(fieldShown(g, "ReportConfirmation"));
    EXPECT_FALSE(fieldShown(g, "ReportErrorConfirmation"));
    EXPECT_EQ(logs(g), std::vector<std::string>{"[api]success"});
    auto reports = rx.store->list();
    ASSERT_TRUE(reports.ok());
    ASSERT_EQ(reports->size(), 1u);
    EXPECT_EQ((*reports)[0].text, "[Fernwhistle]" + text);
}

TEST(ReportBugs, AnEmptyReportSendsTheTagAlone) {
    LiveReceiver rx;
    test::TestGame g;
    mainScene(g);
    send(g, rx.url(), "");
    json http = g.take("http");
    ASSERT_FALSE(http.empty());
    EXPECT_EQ(http[0]["body"], "entry.1000000=%5BFernwhistle%5D");
    EXPECT_EQ(http[0]["headers"]["Content-Type"], "application/x-www-form-urlencoded");
    auto reports = rx.store->list();
    ASSERT_EQ(reports->size(), 1u);
    EXPECT_EQ((*reports)[0].text, "[Fernwhistle]");
}

TEST(ReportBugs, AnErrorStatusShowsTheErrorPanelAndKeepsTheText) {
    test::LoopbackServer srv([](httplib::Server& s) {
        s.Post("/report", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    });
    test::TestGame g;
    mainScene(g);
    send(g, srv.url("/report"), "it froze");
    EXPECT_TRUE(fieldShown(g, "ReportErrorConfirmation"));
    EXPECT_FALSE(fieldShown(g, "ReportCloseConfirmation"));
    EXPECT_FALSE(fieldShown(g, "ReportConfirmation"));
    EXPECT_EQ(logs(g), std::vector<std::string>{"HTTP/1.1 500"});
    // The text stays after a failure until Onback clears it.
    EXPECT_EQ(g.ok("text ReportBugs.ReportText")["text"], "it froze");
    g.ok("call ReportBugs Onback");
    EXPECT_EQ(g.ok("text ReportBugs.ReportText")["text"], "");
    EXPECT_FALSE(fieldShown(g, "ReportErrorConfirmation"));
}

TEST(ReportBugs, AReplyThatArrivesCountsAsSuccessWhateverItSays) {
    test::LoopbackServer srv([](httplib::Server& s) {
        s.Post("/report", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<<not what anyone expects>>", "application/octet-stream");
        });
    });
    test::TestGame g;
    mainScene(g);
    send(g, srv.url("/report"), "x");
    EXPECT_TRUE(fieldShown(g, "ReportCloseConfirmation"));
}

TEST(ReportBugs, AClosedPortShowsTheErrorPanel) {
    test::TestGame g;
    mainScene(g);
    send(g, "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/report", "hello");
    EXPECT_TRUE(fieldShown(g, "ReportErrorConfirmation"));
    auto lines = logs(g);
    ASSERT_EQ(lines.size(), 1u);
    // The wording of the failure is left open: the line must only say something and differ from
    // the success line.
    EXPECT_FALSE(lines[0].empty());
    EXPECT_NE(lines[0], "[api]success");
}

TEST(ReportBugs, TheRequestIsReleasedWhenTheSendIsAbandoned) {
    // Declared before the server, so they are destroyed after it and a handler still running can
    // use them.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> arrived{false};
    test::LoopbackServer srv([&](httplib::Server& s) {
        s.Post("/report", [&](const httplib::Request&, httplib::Response&) {
            arrived = true;
            std::unique_lock<std::mutex> lock(m);
            // The limit ends the wait even if an assertion leaves the test before release is set.
            cv.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        });
    });
    test::TestGame g;
    mainScene(g);
    g.engine().setSetting("bugReport.endpoint", srv.url("/report"));
    g.ok("call ReportBugs OnClick");
    // Waits up to 5 seconds for the request to reach the server, so that hiding the object
    // interrupts one that is under way.
    for (int i = 0; i < 1000 && !arrived; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    g.ok("setshown ReportBugs false"); // the routine ends with its object hidden
    g.ok("frames 1");
    json http = g.take("http");
    ASSERT_EQ(http.size(), 2u);
    EXPECT_EQ(http[0]["op"], "request");
    EXPECT_EQ(http[1]["op"], "released");
    {
        // Set under the lock, so the change cannot fall between the handler's check and its sleep
        // and be missed.
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
}
