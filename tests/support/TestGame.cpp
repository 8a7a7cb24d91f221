#include "tests/support/TestGame.h"

#include "game/classes.h"
#include "platform/native/CurlHttp.h"
#include "platform/native/DirectoryContent.h"

#include <gtest/gtest.h>

#ifndef BM_CONTENT_DIR
#define BM_CONTENT_DIR "content"
#endif

namespace bm::test {

std::string contentDir() { return BM_CONTENT_DIR; }

TestGame::TestGame() {
    ownSource_ = std::make_unique<native::DirectoryContent>(contentDir());
    init(*ownSource_);
}

TestGame::TestGame(const ContentSource& source) { init(source); }

TestGame::TestGame(const ContentSource& source, const DeviceFacts& device) : device_(device) { init(source); }

TestGame::~TestGame() = default;

void TestGame::init(const ContentSource& source) {
    auto c = Content::load(source);
    if (!c) {
        ADD_FAILURE() << "content: " << c.error().message;
        return;
    }
    content_ = std::move(*c);
    auto settings = Settings::load(content_->settingsText(), content_->settingsFile(), std::nullopt, "");
    EXPECT_TRUE(settings.ok()) << (settings ? "" : settings.error().message);
    auto adConfig = settings ? SimulatedAdConfig::fromSettings(*settings) : SimulatedAdConfig{};
    EXPECT_TRUE(adConfig.ok()) << (adConfig ? "" : adConfig.error().message);
    ads_ = std::make_unique<SimulatedAdNetwork>(adConfig ? *adConfig : SimulatedAdConfig{});
    protocol::recordAdEvents(*ads_, recording_.events);
    http_ = std::make_unique<native::CurlHttp>();
    recHttp_ = std::make_unique<protocol::RecordingHttp>(recording_.events, *http_);
    EngineServices s = recording_.services(device_, settings ? *settings : Settings{}, [] { return 1.8e9; });
    s.ads = ads_.get();
    s.http = recHttp_.get();
    engine_ = std::make_unique<Engine>(game::classRegistry(), *content_, std::move(s));
    recording_.attach(*engine_);
    recording_.recordSceneRequests(*engine_);
    session_ = std::make_unique<protocol::DriverSession>(*engine_, recording_.events, recording_.audio, store_);
}

json TestGame::cmd(const std::string& line) {
    if (!session_) return json();
    std::string answer = session_->handle(line);
    auto parsed = parseJson(answer, "answer");
    EXPECT_TRUE(parsed.ok()) << line << " -> " << answer;
    return parsed ? *parsed : json();
}

json TestGame::ok(const std::string& line) {
    json r = cmd(line);
    EXPECT_EQ(r.value("ok", false), true) << line << " -> " << r.dump();
    return r;
}

json TestGame::take(const std::string& type) {
    json all = recording_.events.take();
    if (type.empty()) return all;
    json out = json::array();
    for (auto& e : all)
        if (e.value("type", "") == type) out.push_back(e);
    return out;
}

} // namespace bm::test
