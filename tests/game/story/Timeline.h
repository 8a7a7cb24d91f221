#pragma once
// Timeline checks for the story directors: a table of (time, object, expected state) rows
// checked in the first frame at or after each time, and the sounds, flag writes, banner
// removals and scene loads of the run, each at its time within a frame.
#include "tests/game/story/StoryGame.h"

#include <string>
#include <utility>
#include <vector>

namespace bm::test {

inline constexpr double kFrame = 1.0 / 60;
// The last frame before a step due at t.
inline double before(double t) { return t - kFrame; }

struct Row {
    double t;
    std::string target; // an OBJECT of the driver, or "view", or "flag NAME", or "anim OBJECT"
    json want;          // shown state (bool), view name, flag value or animation state
};

struct Timeline {
    std::string call; // the driver command that starts it
    std::vector<Row> rows;
    std::vector<std::pair<double, int>> effects; // (time, sound effect number)
    std::vector<double> textSounds;              // starts of the text sound
    std::vector<double> cuts;                    // cuts of the effects source
    std::vector<double> writes;                  // writes of the progress record
    std::vector<double> banner;                  // removals of the banner
    std::vector<double> endLoads;                // background loads of the ending scene
    double until = 0;                            // run this long after the start
};

// Runs the timeline from now; returns its start time on the scene clock.
double runTimeline(StoryGame& g, const Timeline& tl);

} // namespace bm::test
