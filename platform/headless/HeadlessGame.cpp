/*
 * Fills a host::GameParts from an opened NativeGame and starts a GameHost on it; store and content
 * are only borrowed, so the NativeGame must outlive the result.
 */
#include "platform/headless/HeadlessGame.h"

#include "platform/native/NativeDevice.h"

namespace bm::headless {

Expected<std::unique_ptr<HeadlessGame>> HeadlessGame::open(native::NativeGame& game,
                                                           const std::string& version) {
    std::unique_ptr<HeadlessGame> h(new HeadlessGame());
    host::GameParts parts;
    parts.store = game.store.get();
    parts.device = native::nativeDeviceFacts(version);
    parts.wallClock = native::systemWallClock;
    parts.settings = game.settings;
    // curl_ is declared before host_, so it is destroyed after the host given this pointer.
    parts.http = &h->curl_;
    auto made = host::GameHost::open(*game.content, std::move(parts));
    if (!made) return made.error();
    h->host_ = std::move(*made);
    return h;
}

} // namespace bm::headless
