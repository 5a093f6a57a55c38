// What the garden's sources share beside the level's header.
#pragma once

#include "vel/Math.hpp"

namespace garden {

// A move's y is raised to this for every tool and every piece of junk.
inline constexpr float kFingerFloor = 150.0f;
// Where either dustbin stands in its turn (a design point), and where it waits before (from
// there, in points).
inline constexpr vel::Vec2 kBinRest{700.0f, 100.0f};
inline constexpr vel::Vec2 kBinWait{800.0f, 0.0f};
// Where the trolley stands once it is in (a design point); it waits this far left of there (in
// points) until the scoop comes in.
inline constexpr vel::Vec2 kTrolleyRest{183.0f, 180.0f};
inline constexpr float kTrolleyShift = 800.0f;
// The mower's picture at rest, and the first of its two cutting frames.
inline constexpr const char* kMowerPicture = "GardenView_GrassCutting_1.png";

}  // namespace garden
