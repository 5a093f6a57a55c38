/*
 * Makes a parked hit sprite and places it with its tool; the offsets add up, so finger 100, tool
 * offset 20 and hit offset 5 put it at 125.
 */
#include "common/HitNode.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Sprite.hpp"

namespace common {

vel::Sprite* createHitNode(vel::Node* parent, float factor) {
    vel::Sprite* hit = vel::Sprite::create(asset::kHitNode);
    setUniformScale(hit, factor);
    park(hit);
    parent->addChild(hit, -30);
    return hit;
}

void gripTool(vel::Node* tool, vel::Node* hitNode, vel::Vec2 finger, const ToolGrip& grip) {
    tool->setPosition(finger + grip.toolOffset);
    hitNode->setPosition(tool->getPosition() + grip.hitOffset);
}

}  // namespace common
