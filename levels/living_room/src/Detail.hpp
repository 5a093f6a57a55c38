// What the living room's sources give its tests beside the level's header.
#pragma once

#include "vel/Math.hpp"

namespace living_room {

// Junk item k's home, where its ring stands (a point of the level layer).
vel::Vec2 junkHome(int k);

}  // namespace living_room
