// The banner strip: scenes are anchored at the middle of their top edge and take the stored banner
// scale ("AdScale") as their vertical scale, so a free band stays at the bottom for the banner.
// The rules sit in the director's scene-switch observer, so every screen and level gets them.
#pragma once

#include <optional>

#include "vel/Director.hpp"

// Installs the scene-switch rules on the director (the launch hook does it before the first scene).
void installBannerStrip();
// The rules for one switch, as the observer applies them.
void applyBannerStrip(const vel::SceneSwitchEvent& event);

// The banner scale for a banner `heightPixels` high: 1 - height / the launch surface height.
// A height that is not a number, 0 or below, or not smaller than the surface would shrink the
// game to nothing or flip it; it is logged and nullopt returned, so the stored scale stays.
std::optional<float> bannerScaleForHeight(float heightPixels);
