// What the playground's close-ups share in their builds: a sprite of the close-up, a panel tool
// dragged itself, and the rub specs of the towel kind.
#pragma once

#include "common/Layout.hpp"
#include "common/RubTools.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Math.hpp"
#include "view_frame/ToolRow.hpp"

namespace common {
class Throttle;
}

namespace playground {

// The finger floors of the close-ups' tools.
inline constexpr float kWipeFloor = 150.0f;
inline constexpr float kBrushFloor = 100.0f;
// The brush kind (brush, grinder): the tool at the finger + (-30, 50), the hit node at the touch
// + (-60, 80).
inline constexpr common::ToolGrip kBrushGrip{.toolOffset = {-30, 50}, .hitOffset = {-30, 30}};
// The welder: at the finger + (-70, 50), its hit node at the touch + (-140, 100).
inline constexpr common::ToolGrip kWelderGrip{.toolOffset = {-70, 50}, .hitOffset = {-70, 50}};
// The hammers of the close-ups: at the finger + (0, 50), the hit node at the touch + (-70, 120).
inline constexpr common::ToolGrip kHammerGrip{.toolOffset = {0, 50}, .hitOffset = {-70, 70}};
inline constexpr float kPopupHammerFloor = 100.0f;
// Where a close-up's rings wait before they show.
inline constexpr float kPopupRingDelay = 0.5f;

// A sprite of the close-up at design point `at`.
vel::Sprite* addSprite(vel::Node* parent, layout::Picture picture, vel::Vec2 at, int z = 0,
                       layout::NodeLook look = {});
// A panel tool dragged itself, at 1 x the design scale when it is taken; rings over its dirty
// targets `ringDelay` after the pick (negative: none).
view::ToolRow panelTool(const char* picture, vel::Vec2 rest, common::RubToolSpec spec,
                        float ringDelay = -1.0f);
// A part tool carried by its moving piece (`piece`), the panel tool hidden meanwhile.
view::ToolRow partTool(const char* picture, vel::Vec2 rest);
// Rubs of the towel kind: every spot under the hit node a step of `step` (gate 5, clean at 10),
// the towel rub through `throttle`.
common::RubToolSpec towelKind(common::Throttle& throttle, float floor, int step,
                              common::ToolGrip grip = {});

}  // namespace playground
