#pragma once
// The room canvas of the main scene and its views: each view of the enumeration is a child
// of the canvas, once, at its place.
#include "tools/content-validator/SceneTree.h"

namespace bm::validate {

// The room canvas of the main scene, or null (reported).
const Node* roomCanvas(const SceneTree& scene, Problems& out);
// The view an object lies in (the child of the room canvas above it), or "".
std::string viewOf(const Node& n, const Node* canvas);

void checkViews(const Node& canvas, Problems& out);

} // namespace bm::validate
