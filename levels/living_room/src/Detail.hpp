// What the living room's source files share beside the level's header.
#pragma once

#include "vel/Math.hpp"

class LivingRoomCleanView;

namespace living_room {

// Junk item k's home, where its ring stands (a point of the level layer).
vel::Vec2 junkHome(int k);
// The 30 checkpoints over the wall crack, made with the room's objects.
void addWallCheckpoints(LivingRoomCleanView& level);

}  // namespace living_room
