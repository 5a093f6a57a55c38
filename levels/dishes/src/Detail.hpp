// What the dish-washing level's files share: its places, pictures and timings, the rules its
// carried items share, and its slides.
#pragma once

#include "common/Carry.hpp"
#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace dishes {

// The basin plate's place, and the arrow's places (design points).
inline constexpr vel::Vec2 kPlateAt{387, 236};
inline constexpr vel::Vec2 kArrowOverBasin{387, 282};
inline constexpr vel::Vec2 kArrowOverTap{597, 663};
inline constexpr vel::Vec2 kArrowOverRunningTap{587, 638};
inline constexpr vel::Vec2 kArrowOverCleanBasket{835, 552};
inline constexpr vel::Vec2 kArrowOverBin{80, 575};
inline constexpr vel::Vec2 kBottleRest{793, 406};
inline constexpr vel::Vec2 kSpongeRest{786, 302};
inline constexpr vel::Vec2 kDropsAt{407, 475};

// Pictures: dish n (1 to 7), the clean basket as full as its number says, the tap with the water
// off, the bottle standing.
inline constexpr const char* kDishPicture = "p4_dirty_dish_%d.png";
inline constexpr const char* kCleanBasketPicture = "p4_basket_clean_%d.png";
inline constexpr const char* kTapPicture = "p4_tap.png";
inline constexpr const char* kBottlePicture = "p4_liquid_panle.png";

// Off-screen distance of everything that slides in and out.
inline constexpr float kSlide = 1024.0f;
// The input lock after a carried item is let go short of its target.
inline constexpr float kMissLock = 0.5f;
// The hint hand's size: its factor of the design scale (of the layout x-scale at its creation).
inline constexpr float kHandSize = 0.6f;

// The rules every carried item of the level shares: a bounce at the pick about `rest`, held at
// the finger, the panel left shown, dropped at the z it has, the flight home in 0.3 s with
// "Tool Entry & Exit 1.mp3", and home again it keeps the z it has.
common::CarryRules carryRules(layout::ScaleForm rest);
// The square a drop test meets about a node: 100 by 100 (stretched by the window), its lower-left
// corner at the node's centre.
vel::Rect reachOf(const vel::Node* node);

// A move by `dx` along x in `seconds`, from wherever the node stands when it starts.
vel::ActionPtr slideX(float dx, float seconds = 1.0f);
// A step that plays "Tool Entry & Exit 1.mp3".
vel::ActionPtr toolSound();

}  // namespace dishes
