// What the drawing room's source files share beside the level's header: its points, the tap test,
// the placement pieces' carry rules, the last stage's slide and Done button, the motions and the
// values more than one file uses.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "common/AssetNames.hpp"
#include "common/Carry.hpp"
#include "common/CloseUp.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace drawing_room {

// Junk item k's home (k = 1..14), a point of the level layer, where its ring stands.
vel::Vec2 junkHome(int k);
// Letter point c (c = 1..6): broken letter c, then letter outline c.
vel::Vec2 letterPoint(int c);
// Box letter point k (k = 1..6), the hold point of the current box letter.
vel::Vec2 boxLetterPoint(int k);
vel::Vec2 letterHoldPoint();
// Tube slot s (s = 0..8) of the tube panel.
vel::Vec2 tubeSlot(int s);
// Number point j (j = 0..9) of slot j, floor spot s (s = 0..9) where scattered numbers land.
vel::Vec2 numberPoint(int j);
vel::Vec2 floorSpot(int s);

// A touch whose end lies less than 10 points from where it began (in the level's space) is a tap.
inline bool isTap(vel::Vec2 start, vel::Vec2 end) {
    return start.distance(end) < 10.0f;
}

// The rules the level's placement pieces share (the box letters, the tubes, the numbers, the word
// cards): taken at opacity 255 while they may move (they bob), carried at the finger in `space`
// under the level's floor, at local z `heldZ`; back at once on a miss; nothing else shown or
// hidden.
common::CarrySetup pieceCarry(int heldZ, const vel::Node* space = nullptr);
std::vector<common::CarryItem> carryItems(std::span<vel::Sprite* const> sprites);

// The last stage's popups slide in from x 2000: after 0.5 s, "Panel Entry.mp3" and a move to x 0
// in 0.5 s eased back-out, then `then`. They slide away with "Panel Exit.mp3", eased back-in to
// x -2000.
inline constexpr float kSlideInFromX = 2000.0f;
vel::ActionPtr slideIn(const vel::Node* layer, std::function<void()> then);
inline constexpr common::Closing kSlideAway{.kind = common::Closing::Kind::SlideAway,
                                            .slide = {.toX = -2000.0f}};
// Both popups' Done button, and where it stands in them.
inline constexpr layout::Place kDoneAt{964, 710};

// The rings' delay when they come back over the broken letters.
inline constexpr float kRingDelay = 0.2f;
// The alphabet boxes slide in and out by this much.
inline constexpr vel::Vec2 kBoxSlide{800, 0};

// A bob in place for ever: one hop of `height` every `seconds`.
vel::ActionPtr bob(float seconds, float height);
// A picked thumbnail's or swatch's nod: to 0.9 in 0.3 s eased back-out, and back to 1 in 0.3 s.
vel::ActionPtr nod();

}  // namespace drawing_room
