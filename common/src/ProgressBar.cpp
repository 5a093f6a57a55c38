/*
 * Shows progress as a background sprite with a fill timer as its child, so sliding the background
 * carries the fill along. create must run before any other method, as they all use the two nodes
 * it makes.
 */
#include "common/ProgressBar.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "vel/Actions.hpp"
#include "vel/ProgressTimer.hpp"
#include "vel/Sprite.hpp"

namespace common {

void ProgressBar::create(vel::Node* parent, vel::Vec2 parkedAt, int z) {
    back_ = vel::Sprite::create(asset::kBarBack);
    setLayoutScale(back_);
    back_->setPosition(parkedAt);
    parent->addChild(back_, z);

    timer_ = vel::ProgressTimer::create(vel::Sprite::create(asset::kBarFront));
    timer_->setType(vel::ProgressTimer::Type::Bar);
    timer_->setMidpoint({1.0f, 0.0f});
    // The fill changes in height only, and the midpoint's y of 0 makes it grow from the bottom.
    timer_->setBarChangeRate({0.0f, 1.0f});
    timer_->setPercentage(0.0f);
    const vel::Size content = back_->getContentSize();
    // The child's position counts from the background's corner, so half the content size centres
    // it: 100 by 300 gives (50, 150).
    timer_->setPosition(content.width / 2.0f, content.height / 2.0f);
    back_->addChild(timer_);
}

void ProgressBar::slideBy(float dx, float seconds, float delay) {
    vel::ActionPtr slide = vel::act::moveBy(seconds, {dx, 0.0f});
    if (delay > 0.0f) slide = vel::act::sequence(vel::act::delay(delay), std::move(slide));
    back_->runAction(std::move(slide));
}

void ProgressBar::comeIn(const Entry& entry) {
    // A bar already at its resting x keeps its fill and does not slide again.
    if (back_->getPositionX() == entry.rest.x) return;
    // Steps back by dx so that the relative slide ends at rest: a rest x of 970 and a dx of -500
    // start it at 1470.
    if (entry.fromStart) back_->setPosition(entry.rest - vel::Vec2{entry.dx, 0.0f});
    set(0.0f);
    slideBy(entry.dx, entry.seconds);
}

void ProgressBar::slideTo(vel::Vec2 to, float seconds) {
    back_->runAction(vel::act::moveTo(seconds, to));
}

void ProgressBar::add(double percent) {
    timer_->setPercentage(
        static_cast<float>(static_cast<double>(timer_->getPercentage()) + percent));
}

void ProgressBar::set(float percent) {
    timer_->setPercentage(percent);
}

float ProgressBar::percent() const {
    return timer_->getPercentage();
}

}  // namespace common
