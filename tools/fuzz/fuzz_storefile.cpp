// The native store's file reader on any text, with the round trip of what it reads.
#include "platform/native/FileStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto decoded = bm::native::decodeStore(text);
    if (!decoded) return 0;
    auto back = bm::native::decodeStore(bm::native::encodeStore(*decoded));
    if (!back || *back != *decoded) std::abort();
    return 0;
}
