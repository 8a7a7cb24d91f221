#pragma once
// The walkthrough's table: for each hint step, the view where it is done and the taps that
// complete it there. The moves between views are left to the bot's route-finder.
#include <string>
#include <vector>

namespace bm::test::walkthrough {

struct HintTaps {
    int step;                          // the hint step these taps complete
    std::string view;                  // where they are done
    std::string board;                 // the board the taps solve, or ""
    std::vector<std::string> commands; // press / tap / select KIND / zoom / wait SECONDS
};

// In the order of the path, from the first puzzle (step 61) to the last key (step 139).
const std::vector<HintTaps>& hintTaps();

} // namespace bm::test::walkthrough
