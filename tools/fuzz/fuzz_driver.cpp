// The driver's command parser on any lines: each answer is one line of JSON with "ok".
// Commands that would run for long (large advance or frames counts) are cut short.
#include "engine/core/json.h"
#include "tools/fuzz/FuzzGame.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// Keeps one input fast: at most 120 frames per command.
std::string tame(const std::string& line) {
    if (line.rfind("advance ", 0) == 0 && std::strtod(line.c_str() + 8, nullptr) > 2.0)
        return "advance 2";
    if (line.rfind("frames ", 0) == 0 && std::strtol(line.c_str() + 7, nullptr, 10) > 120)
        return "frames 120";
    return line;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One game per input: a fresh engine on the content loaded once.
    bm::fuzz::FuzzGame game(bm::fuzz::gameContent());
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    int lines = 0;
    while (pos <= text.size() && lines++ < 64) {
        auto nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string answer = game.handle(tame(text.substr(pos, nl - pos)));
        if (answer.find('\n') != std::string::npos) std::abort();
        auto parsed = bm::parseJson(answer, "answer");
        if (!parsed || !parsed->is_object() || !parsed->contains("ok")) std::abort();
        pos = nl + 1;
    }
    return 0;
}
