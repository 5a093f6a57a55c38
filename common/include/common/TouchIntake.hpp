// Touch intake, the head of every touch handler of a phase level: the touch's world point
// converted into the level layer's space, into each moving sub-layer's space and into the open
// popup's space (so touches follow the banner strip's vertical scale), with the floor that keeps
// drags above y 150.
#pragma once

#include <span>
#include <vector>

#include "vel/Math.hpp"

namespace vel {
class Node;
class Touch;
}  // namespace vel

namespace common {

enum class TouchPhase { Began, Moved, Ended };

// Drags never reach below this y of the finger.
inline constexpr float kTouchFloorY = 150.0f;

// The spaces a level converts into. Sub-layers and the popup are converted in began and moved
// only; `popup` is the first open popup layer, or nullptr when none is open.
struct TouchSpaces {
    const vel::Node* level = nullptr;
    std::span<const vel::Node* const> subLayers;
    const vel::Node* popup = nullptr;
};

struct TouchFloor {
    float level = kTouchFloorY;  // the level-layer point (and with it the sub-layer points)
    float popup = kTouchFloorY;  // the popup point
    bool clampPopup = true;
};

struct TouchPoints {
    vel::Vec2 world;
    vel::Vec2 level;
    std::vector<vel::Vec2> sub;  // one per sub-layer, in the order given
    vel::Vec2 popup;
    bool hasPopup = false;
};

// Converts a world point. In touch moved a level point below the floor is raised to it and then
// every sub-layer point's y is set to the floor as well; the popup point is raised on its own.
TouchPoints takeTouchAt(vel::Vec2 world, TouchPhase phase, const TouchSpaces& spaces,
                        const TouchFloor& floor = {});
TouchPoints takeTouch(const vel::Touch& touch, TouchPhase phase, const TouchSpaces& spaces,
                      const TouchFloor& floor = {});

}  // namespace common
