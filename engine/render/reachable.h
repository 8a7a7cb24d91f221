#pragma once
// Which of a draw list's tap targets a finger can reach: the part of each target that no
// higher target covers, on the screen.
#include "engine/render/draw_list.h"

#include <vector>

namespace bm {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

struct ReachableTarget {
    const HitTarget* hit = nullptr;
    std::vector<Box> free; // disjoint pieces of the target's rect where it is the topmost
};

// Every target with some free area on the screen, topmost first.
std::vector<ReachableTarget> reachableTargets(const DrawList& list);

// Whether a side x side square fits inside `area` without touching any of `covers`.
bool hasFreeSquare(const Box& area, const std::vector<Box>& covers, double side);

// Whether two boxes share some area.
bool overlaps(const Box& a, const Box& b);

// An object's rect on the screen (top left, y down).
Box screenBox(const SceneObject& o);

// Whether the object is `root` or lies inside it.
bool inside(const SceneObject* o, const SceneObject* root);

// The button a tap on the object runs: its own or its nearest parent's, when that one takes
// the tap and runs something; null otherwise.
SceneObject* buttonRunBy(SceneObject* hit);

} // namespace bm
