#pragma once
// The reliability suite runs short by default; BM_LONG=1 makes every part run long, and
// BM_SEED sets the first random seed (both documented in docs/reliability.md).
#include <cstdlib>
#include <string>

namespace bm::reliability {

inline bool longRuns() {
    const char* v = std::getenv("BM_LONG");
    return v && std::string(v) == "1";
}

inline unsigned seedFromEnv(unsigned fallback) {
    const char* v = std::getenv("BM_SEED");
    if (!v || !*v) return fallback;
    return static_cast<unsigned>(std::strtoul(v, nullptr, 10));
}

} // namespace bm::reliability
