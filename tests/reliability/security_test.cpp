// Hostile text on the way out of the game: a bug report, a support mail built from device
// facts, a link from the user's settings. Each reaches the server or the system's opener
// byte for byte, encoded as the protocol wants, and no shell ever sees it.
#include "engine/services/memory_store.h"
#include "platform/native/SystemUrlOpener.h"
#include "tests/reliability/DriverProcess.h"
#include "tests/reliability/GameOnStore.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <thread>

using namespace bm;
using namespace bm::reliability;
namespace fs = std::filesystem;

namespace {

// Percent-decoding written here on its own, so that the test does not trust the encoder.
std::optional<std::string> percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') out += ' ';
        else if (c != '%')
            out += c;
        else {
            if (i + 2 >= s.size()) return std::nullopt;
            auto hex = [](char h) {
                return std::isdigit(static_cast<unsigned char>(h)) ? h - '0'
                       : (h >= 'A' && h <= 'F')                    ? h - 'A' + 10
                                                                   : -1;
            };
            int a = hex(s[i + 1]), b = hex(s[i + 2]);
            if (a < 0 || b < 0) return std::nullopt; // upper-case hex only
            out += static_cast<char>(a * 16 + b);
            i += 2;
        }
    }
    return out;
}

// Only unreserved characters and escapes: nothing a shell, a form parser or a URL parser
// could take for syntax.
bool onlyEscaped(const std::string& s) {
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%'))
            return false;
    return true;
}

// Text a careless program would run: command substitution, pipes, quotes, newlines, a
// field separator, a percent escape of its own, non-ASCII.
std::string hostile(const std::string& canary) {
    return "a$(touch " + canary + ")`touch " + canary + "`;touch " + canary +
           "|cat&&x=\"'\\\n\r\tend "
           "&entry.1=evil%41+plus 日本語🙂 <b>*?[]{}!#~";
}

// The game's text input: the object itself or its child with the input field.
SceneObject* reportInput(Engine& e) {
    for (SceneObject* o : e.scene()->findByName("ReportText")) {
        if (o->input) return o;
        for (auto& c : o->children())
            if (c->input) return c.get();
    }
    return nullptr;
}

} // namespace

TEST(Security, BugReportTextReachesTheServerByteExact) {
    ScratchDir dir("security");
    const std::string canary = dir.file("ran");
    std::mutex m;
    std::string body, type;
    test::LoopbackServer server([&](httplib::Server& s) {
        s.Post("/report", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m);
            body = req.body;
            type = req.get_header_value("Content-Type");
            res.set_content("ok", "text/plain");
        });
    });
    test::TestGame g;
    g.engine().setSetting("bugReport.endpoint", server.url("/report"));
    g.ok("scene SampleScene");
    SceneObject* input = reportInput(g.engine());
    ASSERT_NE(input, nullptr);
    const std::string text = hostile(canary);
    input->setText(text);
    g.ok("call ReportBugs OnClick");
    for (int i = 0;
         i < 500 && !g.ok("shown ReportBugs.ReportCloseConfirmation")["shown"].get<bool>(); ++i) {
        g.ok("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(g.ok("shown ReportBugs.ReportCloseConfirmation")["shown"].get<bool>())
        << "the report did not arrive";
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(type, "application/x-www-form-urlencoded");
    auto eq = body.find('=');
    ASSERT_NE(eq, std::string::npos) << body;
    EXPECT_EQ(body.find('&'), std::string::npos) << "one field only: the text's & is escaped";
    std::string key = body.substr(0, eq), value = body.substr(eq + 1);
    EXPECT_TRUE(onlyEscaped(value)) << value;
    EXPECT_EQ(percentDecode(key), g.engine().settings().get("bugReport.fieldKey"));
    EXPECT_EQ(percentDecode(value), "[Fernwhistle]" + text);
    json http = g.take("http");
    ASSERT_FALSE(http.empty());
    EXPECT_EQ(http[0]["body"], body) << "the recorded request is what the server got";
    EXPECT_FALSE(fs::exists(canary)) << "something ran the text";
}

namespace {
// An opener program that writes its arguments, each ended by a NUL byte, to a file.
struct ArgRecorder {
    explicit ArgRecorder(const ScratchDir& dir)
        : script(dir.file("opener")), out(dir.file("args")) {
        writeWholeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" +
                                   out + ".tmp\"\nmv \"" + out + ".tmp\" \"" + out + "\"\n");
        fs::permissions(script, fs::perms::owner_all);
    }
    std::optional<std::string> args() {
        for (int i = 0; i < 1000 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        auto a = readWholeFile(out);
        fs::remove(out);
        return a;
    }
    std::string script, out;
};
} // namespace

TEST(Security, SupportMailFromHostileDeviceFactsReachesTheOpenerByteExact) {
    ScratchDir dir("security-mail");
    const std::string canary = dir.file("ran");
    const std::string model = hostile(canary);
    MemoryStore store;
    GameOnStore g(store, DeviceFacts{model, "OS \"1\" & $(id)", "1.0.0", "日本語", false, false});
    ASSERT_TRUE(g.ready());
    g.ok("scene SampleScene");
    g.events().take();
    g.ok("call mailsend SendMail");
    json events = g.events().take();
    std::string url;
    for (auto& e : events)
        if (e.value("type", "") == "url") url = e["url"].get<std::string>();
    ASSERT_FALSE(url.empty());
    const std::string prefix = "mailto:" + g.engine().settings().get("support.mail") + "?subject=";
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    auto amp = url.find("&body=");
    ASSERT_NE(amp, std::string::npos);
    std::string subject = url.substr(prefix.size(), amp - prefix.size()), body = url.substr(amp + 6);
    EXPECT_TRUE(onlyEscaped(subject) && onlyEscaped(body)) << url;
    EXPECT_EQ(percentDecode(subject), "ゲームに関する質問・ご意見");
    auto decoded = percentDecode(body);
    ASSERT_TRUE(decoded);
    EXPECT_NE(decoded->find("\nDevice:" + model + "\n"), std::string::npos) << *decoded;
    EXPECT_NE(decoded->find("\nOS:OS \"1\" & $(id)\n"), std::string::npos);

    // The same URL through the system opener: one argument, unchanged, nothing run.
    ArgRecorder rec(dir);
    {
        native::SystemUrlOpener opener(rec.script);
        opener.open(url);
        EXPECT_EQ(opener.lastError(), "");
    }
    EXPECT_EQ(rec.args(), url + std::string(1, '\0'));
    EXPECT_FALSE(fs::exists(canary));
}

TEST(Security, LinkFromTheUserSettingsReachesTheOpenerByteExact) {
    ScratchDir dir("security-link");
    const std::string canary = dir.file("ran");
    // A settings file can hold any text; JSON carries the newline and the quotes.
    std::string link = "https://example.invalid/p?a=1&b=$(touch " + canary + ")`touch " + canary +
                       "`'\"\n;日本";
    json settings = json::object();
    settings["link.line"] = link;
    writeWholeFile(dir.file("settings.json"), settings.dump());
    DriverProcess p({"--data", dir.file("data"), "--settings", dir.file("settings.json")});
    p.send("scene Title\ncall hazimekaratuzukikara LineButton\nevents\n");
    ASSERT_EQ(p.line(std::chrono::seconds(30)), R"({"ok":true})");
    ASSERT_EQ(p.line(std::chrono::seconds(30)), R"({"ok":true})");
    auto events = p.line(std::chrono::seconds(30));
    ASSERT_TRUE(events);
    auto parsed = parseJson(*events, "events");
    ASSERT_TRUE(parsed);
    std::string got;
    for (auto& e : (*parsed)["events"])
        if (e.value("type", "") == "url") got = e["url"].get<std::string>();
    EXPECT_EQ(got, link) << "the link reaches the opener as it stands";
    ArgRecorder rec(dir);
    {
        native::SystemUrlOpener opener(rec.script);
        opener.open(got);
    }
    EXPECT_EQ(rec.args(), link + std::string(1, '\0'));
    EXPECT_FALSE(fs::exists(canary));
}
