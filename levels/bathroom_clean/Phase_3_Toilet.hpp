// The places of the toilet cleaning popup that its files share: where its tools wait, and the
// two sets of the erase canvas's checkpoints.
#pragma once

#include <span>

#include "vel/Math.hpp"

namespace bathroom {

// Tool k's waiting place, 1024 right of where it slides in to.
vel::Vec2 toiletToolWaitingAt(int k);
// Checkpoint set 1 (tool 1) or 2 (tools 2 and 3), in the popup's space.
std::span<const vel::Vec2> toiletCheckpointSet(int set);

}  // namespace bathroom
