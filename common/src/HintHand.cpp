/*
 * Drives one hand sprite that shows the player a gesture. The gestures stop whatever the hand was
 * doing before they start, so two loops never pull at it together. Until create has set the hand,
 * the other calls do nothing.
 */
#include "common/HintHand.hpp"

#include <cstdint>

#include "common/AssetNames.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Node.hpp"
#include "vel/Sprite.hpp"

namespace common {

namespace act = vel::act;

namespace {
// The largest 32-bit unsigned value, used as a repeat count.
constexpr std::uint32_t kEndless = 4294967295u;
}  // namespace

vel::Sprite* HintHand::create(vel::Node* parent, vel::Vec2 at, Scale2 scale, int z,
                              const char* picture) {
    hand_ = vel::Sprite::create(picture);
    setScale(hand_, scale);
    hand_->setPosition(at);
    parent->addChild(hand_, z);
    return hand_;
}

void HintHand::path(vel::Vec2 from, vel::Vec2 to, float seconds) const {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->runAction(act::repeat(
        act::sequence(act::show(), act::moveTo(0.0f, from), act::moveTo(seconds, to), act::hide()),
        kEndless));
}

// The start point is used once: the hand goes from it to a, then swings between a and b.
void HintHand::swing(vel::Vec2 from, vel::Vec2 a, vel::Vec2 b, float seconds) const {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->setVisible(false);
    hand_->setPosition(from);
    hand_->runAction(act::repeat(
        act::sequence(act::show(), act::moveTo(seconds, a), act::moveTo(seconds, b)), kEndless));
}

void HintHand::tap(vel::Vec2 at, float delay, bool seenAtOnce, float secondsPerFrame) const {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->setPosition(at);
    hand_->setVisible(seenAtOnce);
    vel::Animation clicks;
    clicks.frames = {asset::kHandClick1, asset::kHandClick2};
    clicks.delayPerUnit = secondsPerFrame;
    hand_->runAction(
        act::sequence(act::delay(delay), act::show(), act::repeatForever(act::animate(clicks))));
}

// The zero-second move back undoes the stroke, so the rounds do not drift. Stopping midway leaves
// the hand where it is.
void HintHand::stroke(vel::Vec2 by, float seconds) const {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->runAction(
        act::repeat(act::sequence(act::moveBy(seconds, by), act::moveBy(0.0f, -by)), kEndless));
}

void HintHand::stop() const {
    if (hand_) hand_->stopAllActions();
}

void HintHand::park() const {
    if (!hand_) return;
    hand_->stopAllActions();
    layout::park(hand_);
}

// Hides the hand by scale alone, leaving its actions and visible flag as they were; grow brings it
// back.
void HintHand::shrink() const {
    if (hand_) hand_->setScale(0.0f);
}

void HintHand::grow(float factor) const {
    if (hand_) setUniformScale(hand_, factor);
}

}  // namespace common
