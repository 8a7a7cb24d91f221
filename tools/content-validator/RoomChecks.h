#pragma once
// The checks of the rooms in the main scene: the views at their places on the room canvas,
// a pick-up for every kind the game uses, every view reachable through buttons.
#include "tools/content-validator/Plan.h"
#include "tools/content-validator/SceneTree.h"

namespace bm::validate {

// The room canvas of the main scene, or null (reported).
const Node* roomCanvas(const SceneTree& scene, Problems& out);
// The view an object lies in (the child of the room canvas above it), or "".
std::string viewOf(const Node& n, const Node* canvas);

void checkViews(const SceneTree& scene, const Node& canvas, Problems& out);
void checkPickups(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out);
// Every navigation command is bound to a button or an animation event, or the plan's
// Commands table says what runs it (a story step, a spot) or why nothing does.
void checkCommandsBound(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out);
void checkReach(const SceneTree& scene, const Node& canvas, const Plan& plan, Problems& out);

} // namespace bm::validate
