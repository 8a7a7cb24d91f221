/*
 * Builds a game host on a store the caller supplies and passes command lines to it. Each
 * constructor ends in init(), which loads the content; if that fails, the test is marked failed,
 * host_ stays null and cmd() answers null JSON. engine() and events() need a loaded host, which
 * ready() tells.
 */
#include "tests/reliability/GameOnStore.h"

#include "platform/native/DirectoryContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

namespace bm::reliability {

GameOnStore::GameOnStore(KeyValueStore& store, const ContentSource& source) : store_(store) {
    init(source);
}

GameOnStore::GameOnStore(KeyValueStore& store) : store_(store) {
    // Held as a member declared before host_, so the content is destroyed after the host that was
    // loaded from it.
    ownSource_ = std::make_unique<native::DirectoryContent>(test::contentDir());
    init(*ownSource_);
}

GameOnStore::GameOnStore(KeyValueStore& store, const DeviceFacts& device)
    : store_(store), device_(device) {
    ownSource_ = std::make_unique<native::DirectoryContent>(test::contentDir());
    init(*ownSource_);
}

GameOnStore::~GameOnStore() = default;

void GameOnStore::init(const ContentSource& source) {
    host::GameParts parts;
    parts.store = &store_;
    parts.device = device_;
    // A constant wall clock keeps runs independent of the real date.
    parts.wallClock = [] { return 1.8e9; };
    auto made = host::GameHost::load(source, std::move(parts));
    if (!made) {
        ADD_FAILURE() << made.error().message;
        return;
    }
    host_ = std::move(*made);
}

json GameOnStore::cmd(const std::string& line) {
    if (!host_) return json();
    // Long runs do not look at every event; keep them from piling up.
    if (host_->events().size() > 5000) host_->events().take();
    auto parsed = parseJson(host_->handle(line), "answer");
    return parsed ? *parsed : json();
}

json GameOnStore::ok(const std::string& line) {
    json r = cmd(line);
    EXPECT_TRUE(r.is_object() && r.value("ok", false)) << line << " -> " << r.dump();
    return r;
}

} // namespace bm::reliability
