#pragma once
// Loads a scene with the real engine and the game's classes, as the game does, on a store in
// memory: whatever the static checks cannot see (a field's value, a data asset) shows here.
#include "tools/content-validator/Problems.h"

#include <memory>
#include <string>
#include <vector>

namespace bm {
class Content;
class Engine;
} // namespace bm

namespace bm::validate {

// The game's engine on quiet services: a store in memory, no sound, no log, no links.
class QuietEngine {
public:
    // Null with `error` set when the settings do not load.
    static std::unique_ptr<QuietEngine> make(const Content& content, std::string& error);
    ~QuietEngine();
    Engine& engine() { return *engine_; }

private:
    struct Services;
    QuietEngine();
    std::unique_ptr<Services> services_;
    std::unique_ptr<Engine> engine_;
};

// The load's error for each scene that fails (empty when it loads), in the order given;
// with the main scene loaded, each template is built in it too.
struct LoadResult {
    std::string scene;   // the scene, or "template NAME"
    std::string message; // the load error, "" when it loaded
};
std::vector<LoadResult> loadWithEngine(const Content& content,
                                       const std::vector<std::string>& scenes);

} // namespace bm::validate
