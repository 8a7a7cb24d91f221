// The game put together once: the front end's own back ends hear everything the game does and
// every effect is also noted as the driver reports it; settings, registry and the scene hook
// are the ones given; what cannot be put together says why.
#include "platform/host/GameHost.h"

#include "engine/services/memory_store.h"
#include "game/classes.h"
#include "tests/support/MapContent.h"
#include "tests/support/OverlayContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace bm;

namespace {

// Keeps each call as a short text of its kind, channel and clip. The clip data, volumes and loop
// setting are dropped, so the tests can compare plain strings.
struct HeardAudio : AudioBackend {
    std::vector<std::string> calls;
    void playOneShot(const std::string& channel, const std::string& clip, const AudioClip*, double,
                     double) override {
        calls.push_back("oneshot " + channel + " " + clip);
    }
    void play(const std::string& channel, const std::string& clip, const AudioClip*, bool,
              double) override {
        calls.push_back("play " + channel + " " + clip);
    }
    void stop(const std::string& channel) override { calls.push_back("stop " + channel); }
    void setVolume(const std::string& channel, double) override {
        calls.push_back("volume " + channel);
    }
    void stopAll() override { calls.push_back("stopAll"); }
};

struct HeardLog : Log {
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
};

struct HeardUrls : UrlOpener {
    std::vector<std::string> urls;
    void open(const std::string& url) override { urls.push_back(url); }
};

// Notes the address and lets NoHttp answer, so no request leaves the test.
struct HeardHttp : HttpClient {
    std::vector<std::string> urls;
    NoHttp answer;
    std::unique_ptr<HttpCall> send(HttpRequest request) override {
        // The address is copied first, because the next line moves the request away.
        urls.push_back(request.url);
        return answer.send(std::move(request));
    }
    void pump() override {}
};

// Keeps the order of the events. One without a type gives an empty string instead of an exception,
// so it shows up in the comparison.
std::vector<std::string> types(const json& events) {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.value("type", ""));
    return out;
}

// When loading fails this records the reason and returns null, so callers check the pointer with
// ASSERT_NE before using it.
std::unique_ptr<host::GameHost> opened(const ContentSource& source, host::GameParts parts) {
    auto made = host::GameHost::load(source, std::move(parts));
    EXPECT_TRUE(made.ok()) << (made ? "" : made.error().message);
    return made ? std::move(*made) : nullptr;
}

// The content and the store most cases put the game together with.
struct GameHostOf : ::testing::Test {
    // The content and the store belong to the fixture and so outlive the host, which a test holds
    // in a local variable. That matters because the parts carry only a pointer to the store.
    test::OverlayContent source;
    MemoryStore store;
    // Gives new parts on each call, since opened moves them into the host.
    host::GameParts partsOnStore() {
        host::GameParts parts;
        parts.store = &store;
        return parts;
    }
};

} // namespace

TEST_F(GameHostOf, TheFrontEndsBackEndsHearWhatTheEventsNote) {
    // The back ends are declared before the host and so destroyed after it; the parts hold only
    // pointers to them.
    HeardAudio audio;
    HeardLog log;
    HeardUrls urls;
    HeardHttp http;
    host::GameParts parts = partsOnStore();
    parts.audio = &audio;
    parts.log = &log;
    parts.url = &urls;
    parts.http = &http;
    auto h = opened(source, std::move(parts));
    ASSERT_NE(h, nullptr);
    Engine& e = h->engine();
    // Clears what putting the game together has noted, so the list below holds just the five
    // calls.
    h->events().take();

    e.audio().playOneShot("effects", "se11", nullptr, 1, 1);
    e.log().line("a line");
    e.url().open("https://example.invalid/x");
    e.store().set("k", "v");
    auto call = e.http().send(HttpRequest{"POST", "http://127.0.0.1:9/r", {}, "b"});

    EXPECT_EQ(audio.calls, std::vector<std::string>{"oneshot effects se11"});
    EXPECT_EQ(log.lines, std::vector<std::string>{"a line"});
    EXPECT_EQ(urls.urls, std::vector<std::string>{"https://example.invalid/x"});
    EXPECT_EQ(http.urls, std::vector<std::string>{"http://127.0.0.1:9/r"});
    // The engine's store is a wrapper that notes each write; the value must still arrive in the
    // store that was given.
    EXPECT_EQ(store.get("k").value_or(""), "v");
    json ev = h->events().take();
    // One event for each call, in the order of the calls; a one-shot sound on the effects channel
    // is noted as "se".
    EXPECT_EQ(types(ev), (std::vector<std::string>{"se", "log", "url", "store", "http"}))
        << ev.dump();
    EXPECT_EQ(ev[1]["text"], "a line");
    EXPECT_EQ(ev[2]["url"], "https://example.invalid/x");
    EXPECT_EQ(ev[3]["key"], "k");
    // The driver's own store commands read the store under the wrapper.
    EXPECT_EQ(&h->store(), &store);
    EXPECT_EQ(json::parse(h->handle("store get k"))["value"], "v");
}

TEST_F(GameHostOf, WithoutBackEndsTheGameStillRunsAndIsNoted) {
    host::GameParts parts = partsOnStore();
    auto h = opened(source, std::move(parts));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(json::parse(h->handle("scene Title"))["ok"], true);
    h->events().take();
    // No opener was given, yet the address must still be noted as an event.
    h->engine().url().open("https://example.invalid/y");
    auto call = h->engine().http().send(HttpRequest{"POST", "http://127.0.0.1:9/r", {}, ""});
    ASSERT_TRUE(call->done()); // no client: it fails to connect at once
    EXPECT_EQ(call->result().outcome, HttpResult::Outcome::ConnectionError);
    EXPECT_EQ(types(h->events().take()), (std::vector<std::string>{"url", "http"}));
    EXPECT_EQ(json::parse(h->handle("quit"))["ok"], true);
    // The command only raises a request to quit; the host goes on existing, and its owner has to
    // ask for it.
    EXPECT_TRUE(h->quitRequested());
}

TEST_F(GameHostOf, TheAdNetworkIsTheEnginesAndItsEventsAreNoted) {
    host::GameParts parts = partsOnStore();
    auto h = opened(source, std::move(parts));
    ASSERT_NE(h, nullptr);
    // Compared as pointers to the common base, because the host hands out its network under a more
    // specific type than the engine does.
    EXPECT_EQ(&h->engine().ads(), static_cast<AdService*>(&h->ads()));
    h->handle("scene Title");
    bool noted = false;
    // Gathers over all events, since other kinds may stand before or after the one looked for.
    for (auto& e : h->events().take()) noted = noted || e.value("type", "") == "ad";
    EXPECT_TRUE(noted);
}

TEST_F(GameHostOf, SettingsDeviceClockAndRegistryAreTheOnesGiven) {
    // Unset: the content's own settings and the game's classes.
    {
        // The block ends this host before the second one is put together on the same store.
        host::GameParts parts = partsOnStore();
        auto h = opened(source, std::move(parts));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->engine().settings().get("link.line"),
                  "https://example.invalid/brackenmoor/line");
        EXPECT_EQ(&h->engine().registry(), &game::classRegistry());
    }
    // Passed by pointer and compared by address below, so it is declared before the host and
    // outlives it.
    Registry mine;
    game::registerAllClasses(mine);
    Settings settings;
    settings.set("link.line", "https://example.invalid/mine");
    host::GameParts parts = partsOnStore();
    parts.registry = &mine;
    parts.settings = settings;
    parts.device = DeviceFacts{"Model", "OS 2", "9.9.9", "Japanese", true, false};
    // A fixed clock makes the value exact and independent of when the test runs.
    parts.wallClock = [] { return 1234.5; };
    auto h = opened(source, std::move(parts));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->engine().settings().get("link.line"), "https://example.invalid/mine");
    EXPECT_EQ(&h->engine().registry(), &mine);
    EXPECT_EQ(h->engine().device().model, "Model");
    EXPECT_DOUBLE_EQ(h->engine().wallClock(), 1234.5);
}

TEST_F(GameHostOf, TheSceneHookHearsARequestBeforeItIsNoted) {
    // The hook is written before the host exists. It captures this pointer by reference and so
    // sees the value set after loading; no scene may be requested through it before then.
    host::GameHost* self = nullptr;
    std::vector<std::string> heard;
    host::GameParts parts = partsOnStore();
    parts.onSceneRequest = [&](const SceneRequest& r) {
        heard.push_back(r.name + (r.async ? " async" : ""));
        // This works only because the events are taken right before the request; a leftover event
        // would look like one noted too early.
        EXPECT_EQ(self->events().size(), 0u) << "noted before the hook heard it";
    };
    auto h = opened(source, std::move(parts));
    ASSERT_NE(h, nullptr);
    self = h.get();
    h->handle("scene Title");
    h->events().take();
    h->engine().requestScene("End", true);
    // Only the engine's request is heard: the driver's own "scene Title" command does not pass
    // through the hook.
    EXPECT_EQ(heard, std::vector<std::string>{"End async"});
    json ev = h->events().take();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev[0]["type"], "scene");
    EXPECT_EQ(ev[0]["name"], "End");
    EXPECT_EQ(ev[0]["async"], true);
}

// Each case replaces one content file, and the start of the message must name the part that
// failed: content, settings or ads.
TEST(GameHost, WhatCannotBePutTogetherSaysWhy) {
    struct Case {
        const char* what;
        std::string file;
        std::string text;
        std::string begins;
    };
    const Case cases[] = {
        {"no manifest", "manifest.json", "not json", "content: "},
        {"settings not an object", "settings.json", "[1, 2]", "settings: "},
        {"ad latency out of range", "settings.json", R"({"ads.loadLatency": "-5"})", "ads: "},
    };
    for (const Case& c : cases) {
        test::OverlayContent source;
        // Everything but this one file comes from the normal content, so the failure can be traced
        // to it.
        source.replaced[c.file] = c.text;
        MemoryStore store;
        host::GameParts parts;
        parts.store = &store;
        auto made = host::GameHost::load(source, std::move(parts));
        ASSERT_FALSE(made.ok()) << c.what;
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // when the message begins with the text and npos otherwise.
        EXPECT_EQ(made.error().message.rfind(c.begins, 0), 0u)
            << c.what << ": " << made.error().message;
    }
}
