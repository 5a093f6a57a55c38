#include "common/CloseUp.hpp"

#include "common/ArrowPool.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/PlayAreaFlag.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace common {

namespace act = vel::act;

vel::Layer* CloseUp::open(vel::Node* parent, const PopupSpec& spec) {
    spec_ = spec;
    closing_ = false;
    closeButton_ = nullptr;
    shown_.clear();
    phase = 0;
    layer_ = vel::Layer::create();
    parent->addChild(layer_, spec.z);
    if (spec.layoutScaleX) layer_->setScaleX(CustomScaleX);
    layer_->setPositionY(layer_->getPositionY() + spec.rise);
    vel::ActionPtr drop =
        act::easeOut(act::moveBy(spec.seconds, {0.0f, -spec.rise}), spec.easeRate);
    if (spec.openSound) drop = act::spawn(fx::playStep(spec.openSound), std::move(drop));
    layer_->runAction(std::move(drop));
    if (spec.playAreaFlag) raisePlayAreaFlag(parent);
    open_ = true;
    state_ = State::Open;
    return layer_;
}

void CloseUp::setCloseButton(vel::Sprite* button, vel::Node* guard, float lockSeconds,
                             bool needsTakeable) {
    closeButton_ = button;
    guard_ = guard;
    lockSeconds_ = lockSeconds;
    needsTakeable_ = needsTakeable;
}

bool CloseUp::began(const Finger& finger) {
    if (!up()) return false;
    routes.began(phase, finger);
    return true;
}

void CloseUp::moved(const Finger& finger) {
    if (layer_) routes.moved(finger);
}

void CloseUp::ended(const Finger& finger) {
    if (layer_) routes.ended(finger);
}

bool CloseUp::holding() const {
    return layer_ && routes.holding();
}

bool CloseUp::Closer::began(const Finger& finger) {
    CloseUp& c = owner_;
    vel::Sprite* button = c.closeButton_;
    if (!button || !c.layer_ || c.state_ != State::Open) return false;
    if (!button->getBoundingBox().containsPoint(finger.at(c.layer_))) return false;
    if (button->getNumberOfRunningActions() > 0) return false;
    if (c.needsTakeable_ && !isTakeable(button)) return false;
    c.state_ = State::Abandoning;
    c.closeTapped();
    fx::play(asset::kBubblePop);
    if (c.guard_ && c.lockSeconds_ > 0.0f) lockInput(c.guard_, c.lockSeconds_);
    button->runAction(
        act::sequence(fx::bounce(designScale(), 0.95f, 0.15f), act::call([&c] { c.abandon(); })));
    return !c.closeTapGoesOn_;
}

void CloseUp::abandon() {
    if (arrows_) {
        for (const int k : shown_) arrows_->hide(k);
    }
    shown_.clear();
    abandoned();
    close();
}

bool CloseUp::finish() {
    if (state_ != State::Open) return false;
    state_ = State::Finishing;
    return true;
}

bool CloseUp::close() {
    if (!layer_ || closing_) return false;
    closing_ = true;
    const bool shared = spec_.playAreaFlag;
    if (!spec_.flies) {
        if (shared) lowerFlag();
        layer_->runAction(act::sequence(act::call([this] { gone(); }), act::removeSelf()));
        return true;
    }
    vel::ActionPtr away =
        act::easeOut(act::moveBy(spec_.seconds, {0.0f, spec_.rise}), spec_.easeRate);
    if (spec_.closeSound) away = act::spawn(fx::playStep(spec_.closeSound), std::move(away));
    layer_->runAction(act::sequence(std::move(away), act::call([this, shared] {
                                        if (shared) lowerFlag();
                                        gone();
                                    }),
                                    act::removeSelf()));
    return true;
}

void CloseUp::shut() {
    if (!open_) return;
    if (spec_.playAreaFlag) lowerFlag();
    open_ = false;
    closing_ = false;
    state_ = State::Shut;
    shown_.clear();
}

void CloseUp::lost() {
    if (layer_) gone();
}

// The flag is held by the level the layer was opened on (its parent), so that it comes down
// with that level's scene if the close-up never closes.
void CloseUp::lowerFlag() {
    lowerPlayAreaFlag(layer_ ? layer_->getParent() : nullptr);
}

void CloseUp::gone() {
    open_ = false;
    closing_ = false;
    layer_ = nullptr;
    closeButton_ = nullptr;
    state_ = State::Shut;
    shown_.clear();
    forget();
}

void CloseUp::showArrow(int k, vel::Vec2 at) {
    if (!arrows_) return;
    arrows_->show(k, at);
    shown_.insert(k);
}

void CloseUp::hideArrow(int k) {
    if (!arrows_) return;
    arrows_->hide(k);
    shown_.erase(k);
}

}  // namespace common
