#pragma once
// Reads the game's content files (scenes, templates, settings, recipes) by relative path.
#include "engine/core/expected.h"

#include <string>

namespace bm {

class ContentSource {
public:
    virtual ~ContentSource() = default;
    // path is relative to the content root, e.g. "scenes/Title.json".
    virtual Expected<std::string> read(const std::string& path) const = 0;
};

} // namespace bm
