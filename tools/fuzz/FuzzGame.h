#pragma once
// The real game for a fuzz target: recording back ends, a store in memory, the driver's
// command session. Aborts when the game's own content does not load (a broken build).
#include "engine/runtime/engine.h"
#include "engine/services/memory_store.h"
#include "platform/host/GameHost.h"

#include <map>
#include <memory>
#include <string>

namespace bm::fuzz {

// The content directory of the source tree, with files replaced by the fuzzer's texts.
class FuzzContent : public ContentSource {
public:
    FuzzContent();
    Expected<std::string> read(const std::string& path) const override;
    std::map<std::string, std::string> replaced;

private:
    std::string root_;
};

class FuzzGame {
public:
    explicit FuzzGame(const Content& content);
    std::string handle(const std::string& line) { return host_->handle(line); }
    Engine& engine() { return host_->engine(); }
    MemoryStore& store() { return store_; }

private:
    MemoryStore store_;
    std::unique_ptr<host::GameHost> host_;
};

// The game's own content, loaded once.
const Content& gameContent();

} // namespace bm::fuzz
