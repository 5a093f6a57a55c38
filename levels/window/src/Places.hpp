// The places the window's build and its tools share: where the tools wait before they come in
// (1024 left of their rest at (105, 410), the length of the slide that brings them in), and
// where a dirt's arrow stands from it.
#pragma once

#include "vel/Math.hpp"

namespace window {

inline constexpr float kToolSlide = 1024.0f;
inline constexpr vel::Vec2 kToolStart{105 - kToolSlide, 410};

// 30 above a cobweb; 50 above a curtain dust and the window's dirt.
inline constexpr vel::Vec2 kCobwebArrow{0, 30};
inline constexpr vel::Vec2 kDustArrow{0, 50};

}  // namespace window
