/*
 * Builds a game for the fuzz targets from content that may have files replaced in memory. Settings
 * that fail fall back to defaults, while a failure on defaults aborts, which a fuzzer records as a
 * crash.
 */
#include "tools/fuzz/FuzzGame.h"

#include "platform/native/DirectoryContent.h"

#include <cstdio>
#include <cstdlib>

#ifndef BM_CONTENT_DIR
// Without a build setting the path is relative, so it depends on the working directory.
#define BM_CONTENT_DIR "content"
#endif

namespace bm::fuzz {

FuzzContent::FuzzContent() : root_(BM_CONTENT_DIR) {}

Expected<std::string> FuzzContent::read(const std::string& path) const {
    // A replacement wins over the disk, and also serves a path that has no file there.
    if (auto it = replaced.find(path); it != replaced.end()) return it->second;
    return native::DirectoryContent(root_).read(path);
}

FuzzGame::FuzzGame(const Content& content) {
    // Fuzzed settings that do not load, or whose ad numbers are out of range, leave the game
    // on no settings at all: it runs on its defaults.
    auto settings = Settings::load(content.settingsText(), content.settingsFile(), std::nullopt, "");
    host::GameParts parts;
    parts.store = &store_;
    parts.device = DeviceFacts{"FuzzPhone", "FuzzOS 1.0", "1.0.0", "Japanese", false, false};
    // A fixed clock keeps the time of day from changing a run when an input is replayed.
    parts.wallClock = [] { return 1.8e9; };
    parts.settings = settings ? *settings : Settings{};
    auto made = host::GameHost::open(content, parts);
    if (!made) {
        parts.settings = Settings{};
        made = host::GameHost::open(content, parts);
    }
    if (!made) {
        std::fprintf(stderr, "fuzz: the game does not start on no settings: %s\n",
                     made.error().message.c_str());
        std::abort();
    }
    host_ = std::move(*made);
}

const Content& gameContent() {
    // Declared before content, so it is built first and destroyed last. Nothing is replaced in it,
    // so the real files are read.
    static FuzzContent source;
    static std::unique_ptr<Content> content = [] {
        auto c = Content::load(source);
        if (!c) {
            std::fprintf(stderr, "fuzz: the game's content does not load: %s\n",
                         c.error().message.c_str());
            std::abort();
        }
        return std::move(*c);
    }();
    return *content;
}

} // namespace bm::fuzz
