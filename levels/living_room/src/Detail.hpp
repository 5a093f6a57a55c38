// What the living room's sources share beside the level's header (and its tests read).
#pragma once

#include "common/RubTools.hpp"
#include "vel/Math.hpp"

namespace common {
class Throttle;
}

namespace living_room {

// Junk item k's home, where its ring stands (a point of the level layer).
vel::Vec2 junkHome(int k);
// The towel's spec, the tray's and the close-up's alike: every spot under it rubbed by the view
// levels' step, with the towel rub through `rubSound`.
common::RubToolSpec towelSpec(common::Throttle& rubSound);

}  // namespace living_room
