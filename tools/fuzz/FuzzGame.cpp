#include "tools/fuzz/FuzzGame.h"

#include "game/classes.h"
#include "platform/native/DirectoryContent.h"

#include <cstdio>
#include <cstdlib>

#ifndef BM_CONTENT_DIR
#define BM_CONTENT_DIR "content"
#endif

namespace bm::fuzz {

FuzzContent::FuzzContent() : root_(BM_CONTENT_DIR) {}

Expected<std::string> FuzzContent::read(const std::string& path) const {
    if (auto it = replaced.find(path); it != replaced.end()) return it->second;
    return native::DirectoryContent(root_).read(path);
}

FuzzGame::FuzzGame(const Content& content) {
    auto settings = Settings::load(content.settingsText(), content.settingsFile(), std::nullopt, "");
    EngineServices s = recording_.services(DeviceFacts{"FuzzPhone", "FuzzOS 1.0", "1.0.0", "Japanese", false, false}, settings ? *settings : Settings{}, [] { return 1.8e9; });
    engine_ = std::make_unique<Engine>(game::classRegistry(), content, std::move(s));
    recording_.attach(*engine_);
    session_ = std::make_unique<protocol::DriverSession>(*engine_, recording_.events, recording_.audio, store_);
}

const Content& gameContent() {
    static FuzzContent source;
    static std::unique_ptr<Content> content = [] {
        auto c = Content::load(source);
        if (!c) {
            std::fprintf(stderr, "fuzz: the game's content does not load: %s\n", c.error().message.c_str());
            std::abort();
        }
        return std::move(*c);
    }();
    return *content;
}

} // namespace bm::fuzz
