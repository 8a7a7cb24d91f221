#pragma once
// The walkthrough's table: for each hint step, the view where it is done and the taps that
// complete it there. The moves between views are left to the bot's route-finder.
#include <string>
#include <vector>

namespace bm::test::walkthrough {

struct HintTaps {
    int step;                          // the hint step these taps complete
    std::string view;                  // where they are done
    std::vector<std::string> commands; // press / tap / select KIND / zoom / wait SECONDS
};

// In the order of the path, from the first puzzle (step 61) to the last key (step 139).
const std::vector<HintTaps>& hintTaps();

// Kinds of events a row stands for, to know where a continue through the title belongs:
// after a solved board or a used spot (any row that does more than pick up or walk).
bool solvesOrUses(const HintTaps& row);

} // namespace bm::test::walkthrough
