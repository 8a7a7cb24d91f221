#pragma once
// The content validator: loads the content as the game does and lists every problem.
#include "tools/content-validator/Problems.h"

#include <string>

namespace bm::validate {

struct Options {
    std::string contentDir;
    std::string planPath; // "": contentDir/MAP.md
    bool allowUndefinedPictures = false; // undefined pictures are warnings, not errors
};

Problems validateContent(const Options& options);

} // namespace bm::validate
