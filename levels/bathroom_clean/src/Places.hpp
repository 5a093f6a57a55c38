// The places of the bathroom that its files share: the room arrows over the three hotspots and
// the progress bar's two places.
#pragma once

#include "vel/Math.hpp"

namespace bathroom {

vel::Vec2 toiletArrowAt();
vel::Vec2 bathtubArrowAt();
vel::Vec2 basinArrowAt();
// The progress bar waiting off the screen, and in.
vel::Vec2 barOutAt();
vel::Vec2 barInAt();

}  // namespace bathroom
