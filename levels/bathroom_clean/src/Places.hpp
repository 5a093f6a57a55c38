// The places of the bathroom that its files share: the room arrows over the three hotspots and
// the progress bar's two places; and the input lock of the close-ups' close buttons.
#pragma once

#include "vel/Math.hpp"

namespace bathroom_clean {

vel::Vec2 toiletArrowAt();
vel::Vec2 bathtubArrowAt();
vel::Vec2 basinArrowAt();
// The progress bar waiting off the screen, and in.
vel::Vec2 barOutAt();
vel::Vec2 barInAt();

// A tap on a close-up's close button locks the input for this long.
inline constexpr float kCloseLock = 0.7f;

}  // namespace bathroom_clean
