/*
 * Keeps a numbered set of pulsing pointer arrows on one parent, created together and then shown at
 * a place or hidden by number.
 */
#include "common/ArrowPool.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace common {

void ArrowPool::create(vel::Node* parent, int count, int z) {
    const Scale2 big = layoutScale(0.6f);
    const Scale2 small = layoutScale(0.5f);
    arrows_.clear();
    for (int k = 1; k <= count; ++k) {
        vel::Sprite* arrow = vel::Sprite::create(asset::kArrow);
        setScale(arrow, big);
        arrow->setRotation(180.0f);
        park(arrow);
        parent->addChild(arrow, z);
        // Each arrow starts at the big scale, so the loop begins without a jump: 0.6 down to 0.5
        // and back, one second per round, hidden or not.
        arrow->runAction(vel::act::repeatForever(vel::act::sequence(
            vel::act::scaleTo(0.5f, small.x, small.y), vel::act::scaleTo(0.5f, big.x, big.y))));
        arrows_.push_back(arrow);
    }
}

void ArrowPool::show(int k, vel::Vec2 where) const {
    vel::Sprite* arrow = at(k);
    arrow->setVisible(true);
    arrow->setPosition(where);
}

void ArrowPool::hide(int k) const {
    at(k)->setVisible(false);
}

void ArrowPool::hideAll() const {
    for (vel::Sprite* arrow : arrows_) arrow->setVisible(false);
}

}  // namespace common
