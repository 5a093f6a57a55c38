/*
 * Runs a layer opened over a level, from arrival through touches to its close. open or park
 * creates the layer, the caller fills it, and startOpening or bringIn then plays the entrance.
 * state_ steers everything: it decides who gets touches, keeps a close from starting twice and
 * stops late callbacks from reopening the layer. A tap on the close button goes through abandon
 * into close, whose kind decides whether the layer is removed and forgotten or kept as Away. The
 * play-area flag goes up on arrival and down on closing when the spec asks for it.
 */
#include "common/CloseUp.hpp"

#include <vector>

#include "common/ArrowPool.hpp"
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

namespace {

constexpr vel::Vec2 kDimmerPlace{512.0f, 384.0f};
constexpr float kElasticSeconds = 1.0f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kBackOutSeconds = 0.5f;
constexpr float kGrowLayerSeconds = 0.3f;

// Times both the growth and the wait before opened(), so the two stay in step when a figure
// changes.
float growSeconds(PopIn::Kind kind) {
    switch (kind) {
        case PopIn::Kind::Elastic:
            return kElasticSeconds;
        case PopIn::Kind::BackOut:
            return kBackOutSeconds;
        case PopIn::Kind::GrowLayer:
            return kGrowLayerSeconds;
        case PopIn::Kind::None:
            break;
    }
    return 0.0f;
}

vel::ActionPtr growChild(PopIn::Kind kind) {
    vel::ActionPtr to = act::scaleTo(growSeconds(kind), 1.0f);
    if (kind == PopIn::Kind::BackOut) return act::easeBackOut(std::move(to));
    // Elastic is the fallback for the other kinds, but startOpening returns early for None and
    // GrowLayer, so neither of them gets here from there.
    return act::easeElasticInOut(std::move(to), kElasticPeriod);
}

vel::ActionPtr shrinkTo0(const ShrinkSpec& s) {
    vel::ActionPtr to = act::scaleTo(s.seconds, 0.0f);
    return s.eased ? act::easeBackIn(std::move(to)) : std::move(to);
}

}  // namespace

bool CloseUp::isOpen() const {
    // Opening, Abandoning, Finishing and Closing count as open too, so a true result does not mean
    // that the layer is ready for play.
    return state_ != State::Shut && state_ != State::Away;
}

// ---- the opening ---------------------------------------------------------------------------

vel::Layer* CloseUp::makeLayer(vel::Node* parent, const CloseUpSpec& spec) {
    if (spec.arrival.replacesLayer && layer_) {
        // Removed first, because gone() clears the pointer needed to remove it.
        layer_->removeFromParent();
        gone();
    }
    spec_ = spec;
    // These pointed into the previous layer. A null dimmer_ is also how later steps know that the
    // new layer has none.
    closeButton_ = nullptr;
    frame_ = nullptr;
    sidePanel_ = nullptr;
    dimmer_ = nullptr;
    shown_.clear();
    phase_ = 0;
    layer_ = vel::Layer::create();
    parent->addChild(layer_, spec.arrival.z);
    return layer_;
}

void CloseUp::addDimmer() {
    const DimmerSpec& d = spec_.dimmer;
    if (!d.picture) return;
    layout::addNode({.into = &dimmer_,
                     .parent = layer_,
                     .picture = d.picture,
                     .at = {.x = kDimmerPlace.x, .y = kDimmerPlace.y},
                     .scale = d.scale,
                     .z = d.z,
                     .look = layout::withOpacity(d.opacity)});
}

vel::Layer* CloseUp::open(vel::Node* parent, const CloseUpSpec& spec) {
    vel::Layer* layer = makeLayer(parent, spec);
    const Arrival& a = spec.arrival;
    if (a.kind == Arrival::Kind::Dropped) {
        if (a.scaleX) layer->setScaleX(CustomScaleX);
        // Starts the layer above its place by the same amount the move takes it down: with a rise
        // of 5000 a layer at y 0 starts at 5000 and lands on 0.
        layer->setPositionY(layer->getPositionY() + a.rise);
        vel::ActionPtr drop = act::easeOut(act::moveBy(a.seconds, {0.0f, -a.rise}), a.easeRate);
        if (a.sound) drop = act::spawn(fx::playStep(a.sound), std::move(drop));
        layer->runAction(std::move(drop));
    }
    // Needs the new layer in its parent already, since the flag is held by that parent.
    if (spec.raisesFlag) raiseFlag();
    // With a pop-in the state stays Opening until startOpening has run its course, so the caller
    // must call it once the children are added.
    state_ = spec.popIn.kind == PopIn::Kind::None ? State::Open : State::Opening;
    addDimmer();
    return layer;
}

vel::Layer* CloseUp::park(vel::Node* parent, const CloseUpSpec& spec) {
    vel::Layer* layer = makeLayer(parent, spec);
    layer->setPosition(spec.arrival.parkedAt);
    // A parked layer exists but does not count as open, and its flag stays down until bringIn.
    state_ = State::Away;
    addDimmer();
    return layer;
}

void CloseUp::bringIn(vel::ActionPtr entrance) {
    if (!layer_) return;
    // Nothing here ends this state; opened() has to be called once the entrance is over.
    state_ = State::Opening;
    if (spec_.raisesFlag) raiseFlag();
    layer_->runAction(std::move(entrance));
    fadeDimmerIn();
}

void CloseUp::opened() {
    // Only Opening may become Open. A growth callback that comes after the close button was tapped
    // must not undo Abandoning or Closing.
    if (state_ == State::Opening) state_ = State::Open;
}

void CloseUp::startOpening() {
    if (!layer_) return;
    const PopIn& p = spec_.popIn;
    if (p.kind == PopIn::Kind::None || p.kind == PopIn::Kind::GrowLayer) {
        if (p.kind == PopIn::Kind::GrowLayer) growLayer();
        fadeDimmerIn();
        if (p.kind == PopIn::Kind::None) opened();
        return;
    }
    // Works on the children present now, so the content must be added before this call. A child
    // that popsIn later refuses stays at scale 0 unless something else scales it.
    for (vel::Node* child : layer_->getChildren()) {
        if (child != dimmer_) child->setScale(0.0f);
    }
    // The growth waits for the dimmer's fade, timed on the dimmer (or the layer, without one).
    const float fade = spec_.dimmer.fadeSeconds;
    vel::ActionPtr wait = dimmer_ ? act::fadeTo(fade, 255) : act::delay(fade);
    vel::Node* timer = dimmer_ ? static_cast<vel::Node*>(dimmer_) : layer_;
    // With a fade of 0.5 s and the Elastic kind, the children start to grow at 0.5 s and the state
    // turns Open at 1.5 s.
    timer->runAction(act::sequence(std::move(wait), act::call([this] { popIn(); }),
                                   act::delay(growSeconds(p.kind)),
                                   act::call([this] { opened(); })));
}

void CloseUp::growLayer() {
    const PopIn& p = spec_.popIn;
    layer_->setScale(0.0f);
    vel::ActionPtr grow = act::scaleTo(kGrowLayerSeconds, designScale());
    if (p.sound) grow = act::spawn(std::move(grow), fx::playStep(p.sound));
    layer_->runAction(act::sequence(std::move(grow), act::call([this] { opened(); })));
    // Called as the growth starts, not when it ends; opened() marks the end.
    poppedIn();
}

void CloseUp::fadeDimmerIn() {
    const float fade = spec_.dimmer.fadeSeconds;
    // With no fade time the dimmer keeps the opacity it was created with.
    if (dimmer_ && fade > 0.0f) dimmer_->runAction(act::fadeTo(fade, 255));
}

void CloseUp::popIn() {
    if (!layer_) return;
    const PopIn& p = spec_.popIn;
    if (p.sound) fx::play(p.sound);
    for (vel::Node* child : layer_->getChildren()) {
        if (child != dimmer_ && popsIn(child)) child->runAction(growChild(p.kind));
    }
    poppedIn();
}

vel::Sprite* CloseUp::addFramePicture() {
    return layout::addNode({.into = &frame_,
                            .parent = layer_,
                            .picture = kFramePicture,
                            .at = {.x = kFramePlace.x, .y = kFramePlace.y}});
}

vel::Sprite* CloseUp::addSidePanel() {
    return layout::addNode({.into = &sidePanel_,
                            .parent = layer_,
                            .picture = kSidePanelPicture,
                            .at = {.x = kSidePanelPlace.x, .y = kSidePanelPlace.y}});
}

// ---- touches -------------------------------------------------------------------------------

bool CloseUp::takesTouches() const {
    if (!up()) return false;
    // A parked layer coming in or going takes nothing; a built one is modal throughout.
    if (spec_.arrival.kind == Arrival::Kind::Parked) {
        return state_ != State::Opening && state_ != State::Closing;
    }
    return true;
}

bool CloseUp::began(const Finger& finger) {
    if (!takesTouches()) return false;
    routes.began(phase_, finger);
    // True even if no route took the finger, so touches do not fall through to what lies below.
    return true;
}

void CloseUp::moved(const Finger& finger) {
    // Asks only for a layer, not takesTouches(), so a drag begun before a close still gets its
    // moves and its end.
    if (layer_) routes.moved(finger);
}

void CloseUp::ended(const Finger& finger) {
    if (layer_) routes.ended(finger);
}

bool CloseUp::holding() const {
    return layer_ && routes.holding();
}

// ---- the close button ----------------------------------------------------------------------

void CloseUp::setCloseButton(vel::Sprite* button, vel::Node* guard) {
    // makeLayer has cleared closeButton_, so this must follow open or park. If the spec has no
    // button the pointer stays null and Closer::began refuses every tap.
    if (!spec_.closeButton.present) return;
    closeButton_ = button;
    guard_ = guard;
}

bool CloseUp::Closer::began(const Finger& finger) {
    CloseUp& c = owner_;
    const CloseButton& spec = c.spec_.closeButton;
    vel::Sprite* button = c.closeButton_;
    if (!button || !c.layer_ || !c.standing()) return false;
    if (!button->getBoundingBox().containsPoint(finger.at(c.layer_))) return false;
    // A button still in its bounce ignores further taps.
    if (button->getNumberOfRunningActions() > 0) return false;
    if (spec.needsTakeable && !isTakeable(button)) return false;
    // Set before the hook, the sound and the bounce, so everything from here on sees a close-up
    // being given up.
    c.state_ = State::Abandoning;
    c.closeTapped();
    fx::play(asset::kBubblePop);
    if (c.guard_ && spec.lockSeconds > 0.0f) lockInput(c.guard_, spec.lockSeconds);
    // The close waits for the button's bounce to finish.
    button->runAction(
        act::sequence(fx::bounce(designScale(), 0.95f, 0.15f), act::call([&c] { c.abandon(); })));
    return !spec.tapGoesOn;
}

void CloseUp::abandon() {
    if (arrows_) {
        // Hides through the pool and not through hideArrow, which erases from shown_ and would
        // break this loop.
        for (const int k : shown_) arrows_->hide(k);
    }
    shown_.clear();
    // The hook runs while the layer still stands; close() comes after it.
    abandoned();
    close();
}

// ---- the close -----------------------------------------------------------------------------

bool CloseUp::finish() {
    if (!standing()) return false;
    // Only marks the state. The layer stays up and close() still accepts it.
    state_ = State::Finishing;
    return true;
}

bool CloseUp::close() {
    return close(spec_.closing);
}

bool CloseUp::close(const Closing& how) {
    // Refuses when there is no layer, when it is already away and when a close is running, so the
    // flag is lowered once per close.
    if (!layer_ || !isOpen() || state_ == State::Closing) return false;
    switch (how.kind) {
        case Closing::Kind::FlyAway: {
            state_ = State::Closing;
            const Arrival& a = spec_.arrival;
            vel::ActionPtr flight =
                act::easeOut(act::moveBy(a.seconds, {0.0f, a.rise}), a.easeRate);
            if (how.sound) flight = act::spawn(fx::playStep(how.sound), std::move(flight));
            // Taken now, because spec_ may have been replaced by the time the flight ends.
            const bool shared = spec_.raisesFlag;
            layer_->runAction(act::sequence(std::move(flight), act::call([this, shared] {
                                                if (shared) lowerFlag();
                                                gone();
                                            }),
                                            act::removeSelf()));
            return true;
        }
        case Closing::Kind::AtOnce:
            state_ = State::Closing;
            // The flag drops immediately, while the layer is forgotten and removed by an action,
            // so layer_ stays set a little longer.
            if (spec_.raisesFlag) lowerFlag();
            layer_->runAction(act::sequence(act::call([this] { gone(); }), act::removeSelf()));
            return true;
        case Closing::Kind::Shrink:
            state_ = State::Closing;
            shrinkAway(how.shrink);
            return true;
        case Closing::Kind::SlideAway:
            // No Closing state here: slideAway goes straight to Away.
            slideAway(how.slide);
            return true;
    }
    return false;
}

void CloseUp::shrinkAway(const ShrinkSpec& s) {
    vel::Node* timer = dimmer_ ? static_cast<vel::Node*>(dimmer_) : layer_;
    auto fade = [this, fades = s.dimmerFades](float seconds) {
        // Without a dimmer to fade, a plain delay of the same length keeps the timing unchanged.
        return dimmer_ && fades ? act::fadeTo(seconds, 0) : act::delay(seconds);
    };
    // The end shared by all three orders: the flag goes down and the state turns Away before
    // handOver, which may therefore open something new.
    auto stepB = [this] {
        away();
        handOver();
    };
    if (s.order == ShrinkSpec::Order::ShrinkFirst) {
        // With a delay of 0.2 and a fade of 0.3, the shrink starts at 0.2 s and the hand-over
        // comes at 0.5 s. The shrink's own seconds are not waited for.
        timer->runAction(act::sequence(act::delay(s.delay), act::call([this, s] { stepA(s); }),
                                       fade(s.fadeSeconds), act::call(stepB)));
        return;
    }
    if (s.order == ShrinkSpec::Order::FadeThenShrink) {
        // With the same figures the shrink starts and the hand-over happens together at 0.5 s, so
        // the layer is already Away while it shrinks.
        timer->runAction(
            act::sequence(act::delay(s.delay), fade(s.fadeSeconds), act::call([this, s, stepB] {
                              stepA(s);
                              stepB();
                          })));
        return;
    }
    for (vel::Node* child : layer_->getChildren()) {
        if (child == dimmer_) continue;
        // Stops a growth still running, which would pull the scale against the shrink.
        child->stopAllActions();
        child->runAction(act::sequence(act::delay(s.delay), shrinkTo0(s)));
    }
    if (s.sound) timer->runAction(act::sequence(act::delay(s.delay), fx::playStep(s.sound)));
    // In this order the fade starts at once, beside the delayed shrink, and stepB still waits for
    // delay plus fade. stepA is not used, so neither the shrinking() hook nor the part setting
    // applies.
    timer->runAction(fade(s.fadeSeconds));
    timer->runAction(act::sequence(act::delay(s.delay + s.fadeSeconds), act::call(stepB)));
}

void CloseUp::stepA(const ShrinkSpec& s) {
    if (!layer_) return;
    shrinking();
    if (s.sound) fx::play(s.sound);
    if (s.dimmerAtOnce && dimmer_) dimmer_->setOpacity(0);
    // Scaling the whole layer takes the dimmer along; the other way leaves the dimmer at its size.
    if (s.part == ShrinkSpec::Part::Layer) {
        layer_->runAction(shrinkTo0(s));
        return;
    }
    for (vel::Node* child : layer_->getChildren()) {
        if (child != dimmer_) child->runAction(shrinkTo0(s));
    }
}

void CloseUp::slideAway(const SlideSpec& s) {
    if (dimmer_ && s.fadeSeconds > 0.0f) dimmer_->runAction(act::fadeTo(s.fadeSeconds, 0));
    // Called before the slide starts, so the level has its flag back while the layer is still
    // moving out.
    away();
    if (s.sound) fx::play(s.sound);
    layer_->runAction(act::easeBackIn(act::moveTo(s.seconds, {s.toX, layer_->getPositionY()})));
}

// Closed its own way, its layer kept: the flag down, no more touches.
void CloseUp::away() {
    if (spec_.raisesFlag) lowerFlag();
    state_ = State::Away;
    shown_.clear();
}

// Forgets the layer without removing it or lowering the flag.
void CloseUp::lost() {
    if (layer_) gone();
}

// The flag is held by the level the layer was opened on (its parent), so that it comes down
// with that level's scene if the close-up never closes.
void CloseUp::raiseFlag() {
    raisePlayAreaFlag(layer_ ? layer_->getParent() : nullptr);
}

void CloseUp::lowerFlag() {
    // Must run before gone(), which clears layer_; after it the flag's holder could no longer be
    // found.
    lowerPlayAreaFlag(layer_ ? layer_->getParent() : nullptr);
}

void CloseUp::gone() {
    state_ = State::Shut;
    layer_ = nullptr;
    dimmer_ = nullptr;
    frame_ = nullptr;
    sidePanel_ = nullptr;
    closeButton_ = nullptr;
    shown_.clear();
    // Comes last, so the hook finds the state Shut and the pointers already cleared.
    forget();
}

void CloseUp::showArrow(int k, vel::Vec2 at) {
    if (!arrows_) return;
    arrows_->show(k, at);
    // Remembered so that abandon can hide the arrows still showing.
    shown_.insert(k);
}

void CloseUp::hideArrow(int k) {
    if (!arrows_) return;
    arrows_->hide(k);
    shown_.erase(k);
}

}  // namespace common
