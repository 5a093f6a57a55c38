/*
 * Keeps a numbered set of ring indicators that blink and turn over points of interest. create
 * makes them hidden; show and showAt start them, hide stops them. Numbers start at 1, and one
 * outside the set is ignored.
 */
#include "view_frame/Rings.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace view {

namespace act = vel::act;

void Rings::create(vel::Node* parent, int count, float scale, int z) {
    rings_.clear();
    for (int i = 1; i <= count; ++i) {
        vel::Sprite* ring = vel::Sprite::create(common::asset::kRingIndicator);
        ring->setScale(scale);
        ring->setVisible(false);
        parent->addChild(ring, z);
        rings_.push_back(ring);
    }
}

vel::Sprite* Rings::at(int i) const {
    if (i < 1 || i > size()) return nullptr;
    return rings_[static_cast<std::size_t>(i - 1)];
}

void Rings::show(int i, float delay) const {
    vel::Sprite* ring = at(i);
    if (!ring) return;
    // Stops the earlier run, so that repeated calls do not pile up blinks and turns.
    ring->stopAllActions();
    // Odd rings turn by 360 and even ones by -360, so neighbouring numbers turn opposite ways.
    const float turn = i % 2 == 1 ? 360.0f : -360.0f;
    ring->runAction(act::sequence(
        act::delay(delay), act::show(),
        act::repeat(act::spawn(act::blink(0.5f, 1), act::rotateBy(4.5f, turn)), 4294967295u)));
}

void Rings::showAt(int i, vel::Vec2 where, float delay) const {
    vel::Sprite* ring = at(i);
    if (!ring) return;
    ring->setPosition(where);
    show(i, delay);
}

// Point 0 goes to ring 1 and so on; points beyond the last ring are dropped.
void Rings::showAtEach(std::span<const vel::Vec2> points, float delay) const {
    for (std::size_t k = 0; k < points.size(); ++k) {
        showAt(static_cast<int>(k) + 1, common::designPoint(points[k]), delay);
    }
}

void Rings::hide(int i) const {
    vel::Sprite* ring = at(i);
    if (!ring) return;
    // Stopped before hiding, since a running blink or pending show would make the ring visible
    // again.
    ring->stopAllActions();
    ring->setVisible(false);
}

void Rings::hideAll() const {
    for (int i = 1; i <= size(); ++i) hide(i);
}

}  // namespace view
