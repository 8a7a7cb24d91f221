#pragma once
// Navigation through buttons: every view is reached from Panel0 by the arrows, the back
// arrow and the commands bound to buttons in the views (or the plan says why not), and every
// navigation command has a button (or the plan says what runs it instead).
#include "tools/content-validator/Plan.h"
#include "tools/content-validator/SceneTree.h"

namespace bm::validate {

void checkReach(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out);
void checkCommandsBound(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out);

} // namespace bm::validate
