#pragma once
// The content validator: loads the content as the game does and lists every problem.
#include "tools/content-validator/Problems.h"

#include <string>

namespace bm::validate {

struct Options {
    std::string contentDir;
    std::string planPath;                // "": contentDir/MAP.md
    bool allowUndefinedPictures = false; // undefined pictures are warnings, not errors
    bool screens = true;                 // the screen rules on every view of the running game
    bool strictScreens = true;           // their faults are errors, not warnings
};

Problems validateContent(const Options& options);

} // namespace bm::validate
