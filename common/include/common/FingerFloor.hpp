// A piece's finger floor: while a touch moves, its y below the floor is raised, to the floor
// itself or to a height of the level's own above it (the pool tests 150 and raises to 165).
#pragma once

#include "common/Touch.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace common {

// The touch in `space` under a floor of `floorY` (negative: the level's): in a move, a y below
// the floor is raised to `raisedTo` when that is above the floor, else to the floor.
vel::Vec2 flooredAt(const Finger& finger, const vel::Node* space, float floorY,
                    float raisedTo = -1.0f);

}  // namespace common
