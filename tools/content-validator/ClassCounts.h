#pragma once
// How often each role class stands in a scene, against the table of what the game needs.
#include "tools/content-validator/SceneTree.h"

#include <string>
#include <vector>

namespace bm::validate {

struct ClassCount {
    const char* scene;
    std::vector<const char*> classes; // one class, or a group counted together
    int min, max;                     // max < 0: no upper bound
    const char* why;
};

const std::vector<ClassCount>& expectedClassCounts();

void checkClassCounts(const SceneTree& scene, Problems& out);

} // namespace bm::validate
