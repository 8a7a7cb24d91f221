// The stored-record reader on any text, with the round trip: a record it reads, written
// again, reads back the same and writes the same text.
#include "game/progress/SaveData.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto record = bm::game::fromJson(text);
    if (!record) return 0;
    std::string written = bm::game::toJson(*record);
    auto back = bm::game::fromJson(written);
    if (!back || !(*back == *record)) std::abort();
    if (bm::game::toJson(*back) != written) std::abort();
    return 0;
}
