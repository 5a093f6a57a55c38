// What the dish-washing level's files share: its places and its slides.
#pragma once

#include "vel/Action.hpp"
#include "vel/Math.hpp"

namespace dishes {

// Where dish n (1 to 7) rests in the dirty basket when the basket is in.
vel::Vec2 dishHome(int n);
// Where rack slot n (1 to 5) stands in the clean basket when the basket is in.
vel::Vec2 rackPlace(int n);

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

// Off-screen distance of everything that slides in and out.
inline constexpr float kSlide = 1024.0f;

// A move by `dx` along x in `seconds`, from wherever the node stands when it starts.
vel::ActionPtr slideX(float dx, float seconds = 1.0f);
// A step that plays "Tool Entry & Exit 1.mp3".
vel::ActionPtr toolSound();

}  // namespace dishes
