// The content loader and scene builder on any text in place of one content file: the
// first byte picks the file. A file that does not load gives an error naming it; a scene
// that loads runs a few frames.
#include "tools/fuzz/FuzzGame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
const char* const kFiles[] = {"scenes/Title.json", "scenes/End.json",    "templates/zoom.json",
                              "manifest.json",     "sounds.json",        "assets/ItemDataBase.json",
                              "settings.json",     "sounds_by_hand.json"};
const char* const kScenes[] = {"Title", "End"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::size_t nFiles = sizeof kFiles / sizeof kFiles[0];
    std::string file = kFiles[data[0] % nFiles];
    bm::fuzz::FuzzContent source;
    source.replaced[file] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    auto content = bm::Content::load(source);
    if (!content) {
        // An error that names no file leaves the player (or the content author) guessing.
        // (A changed manifest may name files of any name.)
        bool named = file == "manifest.json"
                         ? !content.error().message.empty()
                         : content.error().message.find(".json") != std::string::npos;
        if (!named) {
            std::fprintf(stderr, "error without a file name: %s\n", content.error().message.c_str());
            std::abort();
        }
        return 0;
    }
    bm::fuzz::FuzzGame game(**content);
    for (const char* scene : kScenes) {
        auto st = game.engine().loadScene(scene);
        if (!st) {
            if (st.error().message.find(".json") == std::string::npos) {
                std::fprintf(stderr, "error without a file name: %s\n", st.error().message.c_str());
                std::abort();
            }
            continue;
        }
        for (int i = 0; i < 30; ++i) game.engine().frame(1.0 / 60.0);
        game.engine().tap(500, 750);
    }
    return 0;
}
