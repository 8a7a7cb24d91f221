#pragma once
// Rules for what a player meets on the running screen: targets a thumb can hit, nothing of
// the room's under the arrows, text that reads. Checked on whatever the engine shows now.
#include "tools/content-validator/Problems.h"

#include <set>
#include <string>

namespace bm {
class Engine;
}

namespace bm::validate {

constexpr double kThumb = 110; // the smallest side of a tap target, in screen units
constexpr double kSmallestText = 32;

struct ScreenMarks {
    std::set<std::string> clues; // paths of the objects marked "clue"
};

// Adds one problem a fault on the current screen; `where` names the state ("Panel0").
// With `strict` the problems are errors, else warnings. A fault already in `seen` (the
// same object and message in another state) is not added again.
void checkScreen(Engine& engine, const ScreenMarks& marks, const std::string& where, bool strict,
                 Problems& out, std::set<std::string>& seen);

// Whether a line break lies against the Japanese rules: a line that begins with a closing
// mark, a prolonged-sound mark or a small kana, or ends with an opening bracket.
bool badLineBreak(const std::string& text, std::string& why);

} // namespace bm::validate
