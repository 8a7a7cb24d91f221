#pragma once
// Small readers of the driver's answers for the advertising tests.
#include "tests/support/TestGame.h"

#include <string>

namespace bm::test {

// How many {"type":"ad"} events of that format and event there are.
inline int adEvents(const json& events, const std::string& format, const std::string& event) {
    int n = 0;
    for (auto& e : events)
        if (e.value("type", "") == "ad" && e["format"] == format && e["event"] == event) ++n;
    return n;
}

// The placement of the advertisement on screen, or "" when none is.
inline std::string showingPlacement(TestGame& g) {
    json s = g.ok("ads state");
    return s["showing"].is_object() ? s["showing"]["placement"].get<std::string>() : "";
}

} // namespace bm::test
