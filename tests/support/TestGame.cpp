/*
 * Builds a whole game in the test process and drives it with the text commands of the driver
 * protocol. Every constructor ends in init, which hands the store, the HTTP client and the device
 * facts to the host and loads the content. From then on a command goes through cmd, which parses
 * the answer, and the short queries go through ok, which also expects success. Recorded events
 * pile up in the host until take empties them.
 */
#include "tests/support/TestGame.h"

#include "platform/native/CurlHttp.h"
#include "platform/native/DirectoryContent.h"

#include <gtest/gtest.h>

#ifndef BM_CONTENT_DIR
#define BM_CONTENT_DIR "content"
#endif

namespace bm::test {

std::string contentDir() { return BM_CONTENT_DIR; }

TestGame::TestGame() {
    // Kept in a member because init receives only a reference to it.
    ownSource_ = std::make_unique<native::DirectoryContent>(contentDir());
    init(*ownSource_, nullptr);
}

TestGame::TestGame(const ContentSource& source) { init(source, nullptr); }

TestGame::TestGame(const ContentSource& source, const DeviceFacts& device) : device_(device) {
    init(source, nullptr);
}

TestGame::TestGame(std::unique_ptr<ContentSource> source, const Registry& registry)
    : ownSource_(std::move(source)) {
    init(*ownSource_, &registry);
}

TestGame::~TestGame() = default;

void TestGame::init(const ContentSource& source, const Registry* registry) {
    http_ = std::make_unique<native::CurlHttp>();
    host::GameParts parts;
    parts.store = &store_;
    parts.registry = registry;
    parts.device = device_;
    // A fixed time, so that results do not depend on the day of the run.
    parts.wallClock = [] { return 1.8e9; };
    parts.http = http_.get();
    auto made = host::GameHost::load(source, std::move(parts));
    // A constructor cannot use ASSERT, so a failed load is recorded as a test failure and host_
    // stays null, which cmd and take check for.
    if (!made) {
        ADD_FAILURE() << made.error().message;
        return;
    }
    host_ = std::move(*made);
}

json TestGame::cmd(const std::string& line) {
    if (!host_) return json();
    std::string answer = host_->handle(line);
    auto parsed = parseJson(answer, "answer");
    EXPECT_TRUE(parsed.ok()) << line << " -> " << answer;
    return parsed ? *parsed : json();
}

json TestGame::ok(const std::string& line) {
    json r = cmd(line);
    // EXPECT and not ASSERT, so the caller still gets the answer to look at.
    EXPECT_EQ(r.value("ok", false), true) << line << " -> " << r.dump();
    return r;
}

json TestGame::take(const std::string& type) {
    if (!host_) return json::array();
    json all = host_->events().take();
    if (type.empty()) return all;
    json out = json::array();
    for (auto& e : all)
        if (e.value("type", "") == type) out.push_back(e);
    return out;
}

bool TestGame::shown(const std::string& object) {
    return ok("shown " + object).value("shown", false);
}

bool TestGame::visible(const std::string& object) {
    return ok("shown " + object).value("visible", false);
}

std::string TestGame::view() { return ok("view").value("panel", ""); }

bool TestGame::flag(const std::string& name) {
    return ok("call savemanage GetGimmickFlag " + name).value("result", false);
}

std::string TestGame::text(const std::string& object) {
    return ok("text " + object).value("text", "");
}

void startPlay(TestGame& g) {
    g.ok("scene SampleScene");
    g.ok("call savemanage SetGimmickFlag stagesave1");
    g.ok("scene SampleScene");
}

// Taking the events empties the log, so a second call straight after gives 0, and events of other
// types are lost to later checks.
int storeWrites(TestGame& g) {
    int n = 0;
    for (auto& e : g.take("store"))
        if (e["op"] == "set" && e["key"] == "SaveData") ++n;
    return n;
}

} // namespace bm::test
