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

} // namespace bm
