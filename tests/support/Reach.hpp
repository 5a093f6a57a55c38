// Geometry for the reachability tests: the screen a finger can touch, free points of a box, how
// much of a box shows from under what is drawn over it, and points clamped into the region a
// finger or a held thing can take.
#pragma once

#include <vector>

#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace vel::testing::play {

// The window in design points (1024 by 768 after the usual launch).
inline constexpr Rect kScreen{{0, 0}, {1024, 768}};
// The part of the screen where a carrying finger may go in the phase levels: y 150 or above.
inline constexpr Rect kFingers{{0, 150}, {1024, 618}};

// Whether `box` has a point on the screen that none of `covers` holds.
bool hasFreePoint(const Rect& box, const std::vector<Rect>& covers);
// The share (0 to 1) of the on-screen part of `box` that none of `covers` holds, measured on a
// grid of one point; 0 when no part of the box is on the screen.
float visibleFraction(const Rect& box, const std::vector<Rect>& covers);
// `p` moved into `r`.
Vec2 clampTo(Vec2 p, const Rect& r);
// Whether `moving`, put where a finger in `fingers` plus `offset` brings it nearest to the middle
// of `target`, meets `target` (`fingers` and `target` in the moving node's parent space). It is
// left where it was.
bool meetsFrom(Node* moving, Vec2 offset, const Rect& fingers, const Rect& target);

}  // namespace vel::testing::play
