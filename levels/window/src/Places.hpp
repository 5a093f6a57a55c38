// Where the window's tools wait before they come in: 1024 left of their rest at (105, 410), the
// length of the slide that brings them in.
#pragma once

#include "vel/Math.hpp"

namespace window {

inline constexpr float kToolSlide = 1024.0f;
inline constexpr vel::Vec2 kToolStart{105 - kToolSlide, 410};

}  // namespace window
