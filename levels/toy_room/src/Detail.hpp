// What the toy room's source files share beside the level's header: the places several files
// use, the one sound of the toys, the close-ups' form and the ghosts' pulse and placing.
#pragma once

#include <array>
#include <cstdint>

#include "common/CloseUp.hpp"
#include "common/RubTools.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace common {
class Throttle;
}

namespace vel {
class Sprite;
}

namespace toy_room {

// Rings come back over what is left to do this long after a pick, a drop or a release.
inline constexpr float kRingDelay = 0.2f;
// A tap on a toy of the room, and the pick of a toy for the toy box.
inline constexpr const char* kToySound = "ToySound.mp3";

// Where the toy-box toys lie, where the floor toys wait and where the balls land (design points).
inline constexpr std::array<vel::Vec2, kBoxToyCount> kBoxItemHomes{
    {{876, 280}, {640, 169}, {757, 158}, {971, 293}, {819, 93}, {389, 268}, {659, 244}}};
inline constexpr std::array<vel::Vec2, kShelfToyCount> kFloorToyHomes{
    {{639, 102}, {775, 282}, {485, 80}, {524, 292}}};
inline constexpr std::array<vel::Vec2, kBallCount> kBallSpots{{{413, 283},
                                                               {544, 258},
                                                               {696, 234},
                                                               {329, 211},
                                                               {479, 184},
                                                               {640, 177},
                                                               {399, 100},
                                                               {556, 81},
                                                               {222, 133},
                                                               {678, 97},
                                                               {763, 158}}};
// The toy box rests here while its task runs; the arrow over it shows from its entry on.
inline constexpr vel::Vec2 kToyBoxRest{149, 121};
inline constexpr vel::Vec2 kArrowOverToyBox{140, 231};
// The close-ups' dustbin rests here, the arrow over it.
inline constexpr vel::Vec2 kPopupBinHome{116, 132};
inline constexpr vel::Vec2 kArrowOverBin{106, 231};
// The side door, closed and open.
inline constexpr const char* kDoorClosed = "Toy_SideDoor_1.png";
inline constexpr const char* kDoorOpen = "Toy_SideDoor_2.png";

// The close-ups' form: in place at z 10 over the dimmer (at 255 from the start), no close button,
// the play-area flag left alone (the menu panel stays usable); the nodes grow in (`popIn`) 0.5 s
// after the opening, and the close-up closes as `shrink` says.
common::CloseUpSpec closeUpSpec(common::PopIn::Kind popIn, const common::ShrinkSpec& shrink);

// A placement ghost's pulse: for ever a tint to (low, low, low) and back to (high, high, high),
// `seconds` each way.
vel::ActionPtr ghostPulse(std::uint8_t low, std::uint8_t high, float seconds = 0.5f);
// A ghost becomes the piece placed on it: its pulse stopped, shown, at 255, tinted white at once.
void placeOnGhost(vel::Sprite* ghost);

// The close-ups' towels and brushes: the view levels' rub of 4 (gate 5, clean at 10) on the one
// dirt under `hitBy` (the hit node at the finger, or the tool's own box), with "towel rub.mp3"
// through `rubSound`; the release and the end stop only the tool's own sounds.
common::RubToolSpec rubbing(common::Throttle& rubSound, common::HitBy hitBy);

}  // namespace toy_room
