#pragma once
// Every item kind the game uses has its pick-up in the main scene, in the view the plan
// gives, or the plan says how the kind comes without one.
#include "tools/content-validator/Plan.h"
#include "tools/content-validator/SceneTree.h"

namespace bm::validate {

void checkPickups(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out);

} // namespace bm::validate
