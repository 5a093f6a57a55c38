// The hit node: an invisible small sprite that moves with the dragged tool; its box is what the
// rub tests against the dirt.
#pragma once

#include "vel/Math.hpp"

namespace vel {
class Node;
class Sprite;
}  // namespace vel

namespace common {

// "SettingItem2.png" at `factor` times the uniform design scale (0.2 in level 1), added to
// `parent` at z -30 (below the room picture, so it is never seen) and parked.
vel::Sprite* createHitNode(vel::Node* parent, float factor = 0.2f);

// Places the tool at the finger plus its offset and the hit node at the tool plus its offset.
struct ToolGrip {
    vel::Vec2 toolOffset{};  // from the finger to the tool
    vel::Vec2 hitOffset{};   // from the tool to the hit node
    // From the finger to the hit node.
    vel::Vec2 hitFromFinger() const { return toolOffset + hitOffset; }
};
void gripTool(vel::Node* tool, vel::Node* hitNode, vel::Vec2 finger, const ToolGrip& grip);

}  // namespace common
