// The rub step: a dirt sprite's opacity is the dirt left on its spot. Each touch move in which
// the hit node meets a dirt that is still at or above the gate lowers its opacity by the rub
// step; at or below the clean threshold it is set to 0 and counts as clean.
#pragma once

#include <span>

#include "vel/Math.hpp"

namespace vel {
class Node;
}

namespace common {

struct RubRule {
    int step = 1;
    int gate = 100;       // the dirt takes rubs only while its opacity is at least this
    int threshold = 100;  // at or below this after a rub it is clean (opacity 0)
};

// Filling, the other way: a target's opacity is what it holds (a foam building up, a drop
// filling with liquid). A fill raises it by `step` while it is at or below the gate; at or above
// the full mark after a fill it is set to 255 and counts as full.
struct FillRule {
    int step = 1;
    int gate = 254;
    int full = 255;
};

// What a rub (or a fill) did: nothing, a step, or the target is clean (or full).
enum class RubResult { Skipped, Rubbed, Cleaned };

bool takesRub(const vel::Node* dirt, const RubRule& rule);
bool takesFill(const vel::Node* target, const FillRule& rule);
// Raises (or, with a negative `delta`, lowers) the node's opacity by `delta`, held within 0 to
// 255, and returns the new opacity. An 8-bit wrap would make a sprite that fades in vanish.
int addOpacity(vel::Node* node, int delta);
// One rub on `dirt`; Skipped (no change) when it is below the gate.
RubResult rubOnce(vel::Node* dirt, const RubRule& rule);
// One fill of `target`; Skipped (no change) when it is above the gate, Cleaned when it is full.
RubResult fillOnce(vel::Node* target, const FillRule& rule);

// How a dirt's target is taken from its box.
enum class DirtTarget {
    WholeBox,     // the dirt's bounding box
    CentreSquare  // a square (30 wide unless a tool says) whose lower-left corner is the centre
};

// A `size` by `size` rectangle whose lower-left corner is the centre of the node's box.
vel::Rect centreSquare(const vel::Node* node, float size = 30.0f);
vel::Rect dirtTarget(const vel::Node* dirt, DirtTarget target, float squareSize = 30.0f);

// The first dirt, in the given order, whose target meets `hitBox` and which takes rubs; its
// index, or -1 when none does.
int firstDirtUnder(const vel::Rect& hitBox, std::span<vel::Node* const> dirts, DirtTarget target,
                   const RubRule& rule);

}  // namespace common
