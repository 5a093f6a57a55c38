/*
 * Wires one sprite into the kit's rub tools and routes their pick, drag and release callbacks to
 * the subclass's hooks. Setup leaves the tool refused; arm() opens its turn and disarm() closes
 * it. Those callbacks hold `this`, so the object must stay at its address after setup.
 */
#include "PoolTool.hpp"

#include "Detail.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ToolRow.hpp"
#include "view_frame/ViewFrame.hpp"

namespace swimming_pool {

void PoolTool::setUpTool(view::ViewFrame& frame, vel::Sprite* sprite, vel::Vec2 rest,
                         common::RubToolSpec spec, std::vector<common::DirtSpot> spots) {
    frame_ = &frame;
    sprite_ = sprite;
    rest_ = rest;
    armed_ = false;
    // Starting afresh keeps the added tool at index 1, which arm() and rubSpots(1) count on.
    tool_ = common::RubTools{};
    tool_.setup({.owner = frame.level(), .hitNode = frame.hitNode});
    if (!spec.pickOffset) spec.pickOffset = kPickOffset;
    spec.fingerFloor = kFingerFloor;
    spec.fingerRaisedTo = kFingerRaisedTo;
    tool_.add(sprite, view::toolSpec(std::move(spec)), std::move(spots));
    tool_.arm(-1);
    // shown() is asked at each touch, so a subclass may change its picture; the busy mark is read
    // from sprite_ regardless.
    tool_.takesAt = [this](int, vel::Vec2 p) {
        return armed_ && !common::isUsed(sprite_) && shown()->getBoundingBox().containsPoint(p);
    };
    tool_.homeOf = [this](int) { return common::designPoint(rest_); };
    tool_.onPick = [this](int) {
        common::markInHand(sprite_, true);
        picked();
    };
    tool_.onDrag = [this](int, const common::Finger&) { dragged(); };
    tool_.onRelease = [this](int) {
        common::markInHand(sprite_, false);
        released();
        sprite_->runAction(toolPulse());
    };
}

void PoolTool::arm() {
    armed_ = true;
    tool_.arm(1);
}

void PoolTool::disarm() {
    armed_ = false;
    tool_.arm(-1);
}

void PoolTool::leaveTheFinger(bool busy) {
    tool_.finish();
    tool_.settle();
    common::markInHand(sprite_, false);
    if (busy) common::markUsed(sprite_);
}

}  // namespace swimming_pool
