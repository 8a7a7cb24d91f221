#include "tests/reliability/GameOnStore.h"

#include "game/classes.h"
#include "platform/native/DirectoryContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

namespace bm::reliability {

OverlayContent::OverlayContent(std::string root)
    : base_(std::make_unique<native::DirectoryContent>(std::move(root))) {}
OverlayContent::~OverlayContent() = default;

Expected<std::string> OverlayContent::read(const std::string& path) const {
    if (auto it = replaced.find(path); it != replaced.end()) return it->second;
    return base_->read(path);
}

GameOnStore::GameOnStore(KeyValueStore& store, const ContentSource& source) : store_(store) { init(source); }

GameOnStore::GameOnStore(KeyValueStore& store) : store_(store) {
    ownSource_ = std::make_unique<native::DirectoryContent>(test::contentDir());
    init(*ownSource_);
}

GameOnStore::GameOnStore(KeyValueStore& store, const DeviceFacts& device) : store_(store), device_(device) {
    ownSource_ = std::make_unique<native::DirectoryContent>(test::contentDir());
    init(*ownSource_);
}

GameOnStore::~GameOnStore() = default;

void GameOnStore::init(const ContentSource& source) {
    auto c = Content::load(source);
    if (!c) {
        ADD_FAILURE() << "content: " << c.error().message;
        return;
    }
    content_ = std::move(*c);
    auto settings = Settings::load(content_->settingsText(), content_->settingsFile(), std::nullopt, "");
    EngineServices s = recording_.services(device_, settings ? *settings : Settings{}, [] { return 1.8e9; });
    engine_ = std::make_unique<Engine>(game::classRegistry(), *content_, std::move(s));
    recording_.attach(*engine_);
    session_ = std::make_unique<protocol::DriverSession>(*engine_, recording_.events, recording_.audio, store_);
}

json GameOnStore::cmd(const std::string& line) {
    if (!session_) return json();
    // Long runs do not look at every event; keep them from piling up.
    if (recording_.events.size() > 5000) recording_.events.take();
    auto parsed = parseJson(session_->handle(line), "answer");
    return parsed ? *parsed : json();
}

json GameOnStore::ok(const std::string& line) {
    json r = cmd(line);
    EXPECT_TRUE(r.is_object() && r.value("ok", false)) << line << " -> " << r.dump();
    return r;
}

} // namespace bm::reliability
