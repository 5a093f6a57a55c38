// What the drawing room's source files share beside the level's header: its point tables and the
// names it uses in more than one place.
#pragma once

#include "vel/Math.hpp"

namespace drawing_room {

// Junk item k's home (k = 1..14), a point of the level layer, where its ring stands.
vel::Vec2 junkHome(int k);
// Letter point c (c = 1..6): broken letter c, then letter outline c.
vel::Vec2 letterPoint(int c);
// Box letter point k (k = 1..6), the hold point of the current box letter.
vel::Vec2 boxLetterPoint(int k);
vel::Vec2 letterHoldPoint();
// Tube slot s (s = 0..8) of the tube panel, silhouette i (i = 0..4) on the shelf.
vel::Vec2 tubeSlot(int s);
vel::Vec2 silhouettePoint(int i);
// Number point j (j = 0..9) of slot j, floor spot s (s = 0..9) where scattered numbers land.
vel::Vec2 numberPoint(int j);
vel::Vec2 floorSpot(int s);

// A touch whose end lies less than 10 points from where it began (in the level's space) is a tap.
inline bool isTap(vel::Vec2 start, vel::Vec2 end) {
    return start.distance(end) < 10.0f;
}

inline constexpr const char* kTapSound = "Tap Button.mp3";
inline constexpr const char* kPopSound = "Tool Entry & Exit 1.mp3";
inline constexpr float kRingDelay = 0.2f;

}  // namespace drawing_room
