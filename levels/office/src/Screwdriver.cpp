/*
 * Moves screws out of their holes into a holder and back again, driven partly by the finger and
 * partly by timed actions. A touch runs through began, moved and ended, and each of them reads the
 * driver's tag afresh through phaseOf, so the tag, held_ and screwIndex_ are the state that ties
 * them together. When moved finds the hit node on a target, it either changes the tag and keeps
 * the hold (take), or lets go and starts an action whose final callback changes the tag (turnOut,
 * store, turnIn). Those callbacks capture this, so the object has to outlive the actions it
 * starts.
 */
#include "Screwdriver.hpp"

#include <string>

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Animation.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/Motion.hpp"
#include "view_frame/ViewFrame.hpp"

namespace office {

namespace act = vel::act;

namespace {

// A turn out or in: the input locked over it, its sound four times from 0.3 s on every 0.5 s,
// its five frames 0.5 s each.
constexpr float kTurnLock = 3.0f;
constexpr float kFirstSound = 0.3f;
constexpr float kSoundEvery = 0.5f;
constexpr int kSounds = 4;
constexpr float kFrameSeconds = 0.5f;
constexpr int kFirstFrame = 2;
constexpr int kLastFrame = 6;
constexpr const char* kTurnSound = "ScrooDriveSound.mp3";
constexpr const char* kStoreSound = "PlateSound.mp3";
// A screw brought into the holder: the input lock, its spin into its slot and the pause after.
constexpr float kStoreLock = 1.0f;
constexpr float kSpinSeconds = 0.2f;
constexpr float kSpinDegrees = 720.0f;  // one full turn under the engine's rotate-to
constexpr float kAfterSpin = 0.2f;
// A release, and the rings over the screws at a pick.
constexpr float kReleaseLock = 0.5f;
constexpr float kRingDelay = 0.2f;
// A screw in the holder is met by a square this wide (times the window factors) on its middle.
constexpr float kStoredSide = 20.0f;

std::string frameName(const char* format, int n) {
    return common::numbered(format, n);
}

}  // namespace

// The spec is moved in, but the frame is kept as a bare pointer and must outlive this piece. The
// resets forget a hold and a screw in progress; they do not stop actions that are already running.
void Screwdriver::setup(view::ViewFrame& frame, DriverSpec spec) {
    frame_ = &frame;
    spec_ = std::move(spec);
    held_ = false;
    screwIndex_ = 0;
}

// Searches the kinds in order and takes the first tag that fits, so one driver's kinds need tags
// that do not overlap. With kinds of 10/20/50/60 and 30/40/70/80 (out/carry/back/hold), tag 40
// fits nothing in kind 0 and is the carry tag of kind 1: Carry, with kind 1. A tag that fits
// nowhere gives None and kind -1, which must not be used as an index.
Screwdriver::Phase Screwdriver::phaseOf(int tag, int* kind) const {
    for (std::size_t i = 0; i < spec_.kinds.size(); ++i) {
        const ScrewKind& s = spec_.kinds[i];
        *kind = static_cast<int>(i);
        if (tag == s.outTag) return Phase::Out;
        if (tag == s.carryTag) return Phase::Carry;
        if (tag == s.backTag) return Phase::Back;
        if (tag == s.holdTag) return Phase::Hold;
    }
    *kind = -1;
    return Phase::None;
}

vel::Vec2 Screwdriver::restPoint() const {
    return common::designPoint(spec_.rest);
}

// Screws count from 1 and the list from 0, so screw 1 uses entry 0. Both lookups use at(), which
// throws on an index out of range; k = 0 wraps to a huge index and throws too.
vel::Vec2 Screwdriver::driverPoint(int kind, int k) const {
    const ScrewKind& s = spec_.kinds.at(static_cast<std::size_t>(kind));
    return common::designPoint(s.driverPoints.at(static_cast<std::size_t>(k - 1)));
}

// Both boxes in the level layer's space, where the hit node stands.
bool Screwdriver::hitMeets(const vel::Node* node) const {
    // A bounding box is given in the space of the node's parent, and the targets have different
    // parents, so the box is converted before it is compared with the hit node's.
    const vel::Rect box =
        common::rectInSpace(node->getBoundingBox(), node->getParent(), frame_->level());
    return frame_->hitNode->getBoundingBox().intersectsRect(box);
}

// Callers stop the driver's other actions beforehand or know that none is left, so that two pulses
// do not work on its scale at once.
void Screwdriver::pulse() const {
    spec_.driver->runAction(view::pulse(0.9f, 1.0f, 1.0f));
}

// With the arrow asked for, it appears only after the slide has ended. Since moved stores a screw
// only while the arrow is visible, this also holds the drop back until the holder has arrived.
void Screwdriver::holderIn(float seconds, bool withArrow) const {
    const Holder& h = spec_.holder;
    vel::ActionPtr in = act::moveTo(seconds, common::designPoint(h.at));
    if (!withArrow) {
        h.sprite->runAction(std::move(in));
        return;
    }
    h.sprite->runAction(act::sequence(std::move(in), act::call([this] {
                                          vel::Sprite* arrow = frame_->arrow;
                                          arrow->setPosition(
                                              common::designPoint(spec_.holder.arrowAt));
                                          arrow->setVisible(true);
                                      })));
}

// Hiding the arrow is needed only when a carried screw is let go before it is stored; store has
// already hidden it on the other way out.
void Screwdriver::holderAway(bool hidesArrow) const {
    const Holder& h = spec_.holder;
    vel::ActionPtr away = act::moveTo(h.awaySeconds, common::designPoint(h.away));
    if (!hidesArrow) {
        h.sprite->runAction(std::move(away));
        return;
    }
    h.sprite->runAction(
        act::sequence(std::move(away), act::call([this] { frame_->arrow->setVisible(false); })));
}

// ---- the touch -----------------------------------------------------------------------------

bool Screwdriver::began(const common::Finger& finger) {
    vel::Sprite* d = spec_.driver;
    // Before setup there is no driver, and the touch is declined here.
    if (held_ || !d) return false;
    int kind = -1;
    const Phase phase = phaseOf(d->getTag(), &kind);
    // None means the driver has no work. Hold is refused as well: that tag belongs to a touch
    // already under way or to a screw being turned in, and ended puts an unfinished Hold back to
    // backTag.
    if (phase == Phase::None || phase == Phase::Hold) return false;
    // The driver's box is in its parent's coordinates, so spec_.space has to stand for that same
    // node for the finger to be compared rightly.
    if (!d->getBoundingBox().containsPoint(finger.at(spec_.space))) return false;
    pick(phase, kind);
    return true;
}

void Screwdriver::pick(Phase phase, int kind) {
    vel::Sprite* d = spec_.driver;
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    if (vel::Sprite* hand = spec_.hintHand) {
        hand->stopAllActions();
        common::park(hand);
    }
    fx::play(common::asset::kTapSound);
    held_ = true;
    const bool keepsPulse = phase == Phase::Carry && !spec_.stopsPulseWithScrew;
    // Stopping a pulse can leave the driver at a size between its limits, so its scale is put back
    // to 1. A pulse kept for Carry goes on undisturbed.
    if (!keepsPulse) {
        d->stopAllActions();
        d->setScale(1.0f);
    }
    // The hit node belongs to the frame, and its size decides every overlap test, so it is set at
    // each pick and not taken as it was left.
    frame_->hitNode->setScale(1.0f);
    switch (phase) {
        case Phase::Out:
            for (std::size_t i = 0; i < s.screws.size(); ++i) {
                vel::Sprite* screw = s.screws[i];
                // A hidden screw is already out and gets no ring, but the ring numbers still
                // follow the screws: with screws 1 and 3 of four out, rings 2 and 4 show.
                if (!screw->isVisible()) continue;
                frame_->rings.showAt(static_cast<int>(i) + 1, frame_->levelPoint(screw),
                                     kRingDelay);
            }
            d->setTexture(spec_.pictures.inHand);
            break;
        // The picture is left alone here, because the driver still has the screw on it.
        case Phase::Carry:
            holderIn(spec_.holder.bringSeconds, true);
            break;
        case Phase::Back:
            holderIn(spec_.holder.takeSeconds, false);
            d->setTexture(spec_.pictures.inHand);
            break;
        case Phase::Hold:
        case Phase::None:
            break;
    }
}

void Screwdriver::moved(const common::Finger& finger) {
    if (!held_) return;
    vel::Sprite* d = spec_.driver;
    const vel::Vec2 p = finger.at(spec_.space, spec_.fingerFloor);
    d->setPosition(p + spec_.grip.toolOffset);
    // The hit node follows the driver's new position, not the finger, so both grip offsets add up.
    // It must be placed before the tests below, which would otherwise use the previous move's
    // position.
    frame_->hitNode->setPosition(common::pointInSpace(d->getPosition() + spec_.grip.hitOffset,
                                                      d->getParent(), frame_->level()));
    int kind = -1;
    const Phase phase = phaseOf(d->getTag(), &kind);
    if (phase == Phase::None) return;
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    const int count = static_cast<int>(s.screws.size());
    switch (phase) {
        case Phase::Out:
            for (int k = 1; k <= count; ++k) {
                vel::Sprite* screw = s.screws[static_cast<std::size_t>(k - 1)];
                if (screw->isVisible() && hitMeets(screw)) {
                    turnOut(kind, k);
                    // One touch turns out one screw: the return ends the search, and turnOut has
                    // cleared held_, so further moves of this finger do nothing.
                    return;
                }
            }
            break;
        case Phase::Carry:
            if (frame_->arrow->isVisible() && hitMeets(frame_->arrow)) store(kind);
            break;
        case Phase::Back:
            for (int k = 1; k <= count; ++k) {
                if (meetsStored(kind, k)) {
                    take(kind, k);
                    return;
                }
            }
            break;
        case Phase::Hold: {
            // take has set the index; any other value would reach outside the list. The hole is
            // tested through its hidden screw, whose box still marks the place.
            if (screwIndex_ < 1 || screwIndex_ > count) break;
            vel::Sprite* screw = s.screws[static_cast<std::size_t>(screwIndex_ - 1)];
            if (!screw->isVisible() && hitMeets(screw)) turnIn(kind, screwIndex_);
            break;
        }
        case Phase::None:
            break;
    }
}

// Tests a fixed square on the screw's middle, not its picture's box. With window factors of 1, a
// middle at (100, 50) gives a square from (90, 40) to (110, 60). A taken screw is hidden and so
// fails here; put back visible by ended, it can be taken again.
bool Screwdriver::meetsStored(int kind, int k) const {
    const ScrewKind& s = spec_.kinds.at(static_cast<std::size_t>(kind));
    const vel::Sprite* screw = s.stored.at(static_cast<std::size_t>(k - 1));
    if (!screw->isVisible() || screw->getTag() == kStoredBack) return false;
    const vel::Vec2 at =
        common::pointInSpace(screw->getPosition(), spec_.holder.sprite, frame_->level());
    const vel::Size side = common::windowSize(kStoredSide, kStoredSide);
    const vel::Rect square{at - vel::Vec2{side.width / 2, side.height / 2}, side};
    return frame_->hitNode->getBoundingBox().intersectsRect(square);
}

void Screwdriver::ended(const common::Finger&) {
    // Once a turn or a store has begun, held_ is already false, so lifting the finger does not
    // send the driver home in the middle of the action.
    if (!held_) return;
    held_ = false;
    vel::Sprite* d = spec_.driver;
    common::lockInput(frame_->background, kReleaseLock);
    int kind = -1;
    const Phase phase = phaseOf(d->getTag(), &kind);
    switch (phase) {
        case Phase::Out:
            d->stopAllActions();
            d->setTexture(spec_.pictures.rest);
            d->setPosition(restPoint());
            common::park(frame_->hitNode);
            frame_->rings.hideAll();
            pulse();
            break;
        case Phase::Carry:
            // The screw stays on it: it waits at the screw's driver point for the next touch.
            holderAway(true);
            d->stopAllActions();
            d->setPosition(driverPoint(kind, screwIndex_));
            common::park(frame_->hitNode);
            pulse();
            break;
        case Phase::Back:
        // Back and Hold end alike: whether or not a screw was taken, the driver returns to backTag
        // and the holder leaves.
        case Phase::Hold: {
            const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
            d->stopAllActions();
            frame_->rings.hideAll();
            d->setTexture(spec_.pictures.rest);
            holderAway(false);
            d->setPosition(restPoint());
            d->setTag(s.backTag);
            common::park(frame_->hitNode);
            if (screwIndex_ >= 1 && screwIndex_ <= static_cast<int>(s.stored.size())) {
                vel::Sprite* kept = s.stored[static_cast<std::size_t>(screwIndex_ - 1)];
                // A taken screw that never reached its hole shows in the holder again; one tagged
                // kStoredBack is in its hole and must stay hidden.
                if (kept->getTag() != kStoredBack) kept->setVisible(true);
            }
            screwIndex_ = 0;
            pulse();
            break;
        }
        case Phase::None:
            break;
    }
}

// ---- out -----------------------------------------------------------------------------------

void Screwdriver::turnSounds() const {
    frame_->level()->runAction(act::sequence(
        act::delay(kFirstSound),
        act::repeat(act::sequence(fx::playStep(kTurnSound), act::delay(kSoundEvery)), kSounds)));
}

void Screwdriver::turnOut(int kind, int k) {
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    vel::Sprite* d = spec_.driver;
    // Until the callback the tag is still outTag, so a touch let through would pick the driver in
    // mid-turn. The 3 s lock outlasts the five frames of 0.5 s, 2.5 s in all.
    common::lockInput(frame_->background, kTurnLock);
    held_ = false;
    s.screws[static_cast<std::size_t>(k - 1)]->setVisible(false);
    frame_->rings.hideAll();
    d->setPosition(driverPoint(kind, k));
    screwIndex_ = k;
    turnSounds();
    vel::Animation turning =
        vel::Animation::fromFormat(spec_.pictures.frames, kFirstFrame, kLastFrame, kFrameSeconds);
    d->runAction(act::sequence(act::animate(turning), act::call([this, kind] {
                                   vel::Sprite* driver = spec_.driver;
                                   driver->setTag(
                                       spec_.kinds[static_cast<std::size_t>(kind)].carryTag);
                                   pulse();
                               })));
}

void Screwdriver::store(int kind) {
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    const int k = screwIndex_;
    if (k < 1 || k > static_cast<int>(s.stored.size())) return;
    // The driver keeps its carry tag until stored runs, 0.4 s later (0.2 s spin, 0.2 s pause); the
    // 1 s lock covers that gap.
    common::lockInput(frame_->background, kStoreLock);
    spec_.driver->setTexture(spec_.pictures.inHand);
    frame_->arrow->setVisible(false);
    vel::Sprite* screw = s.stored[static_cast<std::size_t>(k - 1)];
    screw->setPosition(common::designPoint(spec_.holder.dropAt));
    screw->runAction(act::sequence(
        act::spawn(act::moveTo(kSpinSeconds,
                               common::designPoint(s.slots[static_cast<std::size_t>(k - 1)])),
                   act::rotateTo(kSpinSeconds, kSpinDegrees), fx::playStep(kStoreSound)),
        act::delay(kAfterSpin), act::call([this, kind, k] { stored(kind, k); })));
    held_ = false;
}

void Screwdriver::stored(int kind, int k) {
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    vel::Sprite* d = spec_.driver;
    // The burst takes the holder's place now, before holderAway starts to move it.
    frame_->burstAt(frame_->levelPoint(spec_.holder.sprite));
    d->stopAllActions();
    d->setTag(s.outTag);
    s.stored[static_cast<std::size_t>(k - 1)]->setTag(kStoredOut);
    d->setTexture(spec_.pictures.rest);
    d->setPosition(restPoint());
    common::park(frame_->hitNode);
    pulse();
    holderAway(false);
    for (const vel::Sprite* screw : s.stored) {
        if (screw->getTag() != kStoredOut) return;
    }
    frame_->Random_Vocal();
    // The free tag comes before the hook, so that a tag set by the hook is not overwritten. No
    // method here leads from the free tag to backTag; the way back starts only when the tag is set
    // from outside.
    d->setTag(common::kFree);
    if (s.allOut) s.allOut();
}

// ---- back in -------------------------------------------------------------------------------

void Screwdriver::take(int kind, int k) {
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    vel::Sprite* screw = s.stored[static_cast<std::size_t>(k - 1)];
    screw->setTag(kStoredTaken);
    screw->setVisible(false);
    screwIndex_ = k;
    spec_.driver->setTexture(frameName(spec_.pictures.frames, kLastFrame));
    spec_.driver->setTag(s.holdTag);
    vel::Sprite* hole = s.screws[static_cast<std::size_t>(k - 1)];
    frame_->rings.showAt(k, frame_->levelPoint(hole), kRingDelay);
}

void Screwdriver::turnIn(int kind, int k) {
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    vel::Sprite* d = spec_.driver;
    holderAway(false);
    s.stored[static_cast<std::size_t>(k - 1)]->setTag(kStoredBack);
    held_ = false;
    common::lockInput(frame_->background, kTurnLock);
    frame_->rings.hideAll();
    d->setPosition(driverPoint(kind, k));
    turnSounds();
    vel::Animation turning;
    // The frames are listed by hand from 6 down to 2, the reverse of turnOut. The tag stays
    // holdTag meanwhile, which began refuses.
    for (int f = kLastFrame; f >= kFirstFrame; --f) {
        turning.frames.push_back(frameName(spec_.pictures.frames, f));
    }
    turning.delayPerUnit = kFrameSeconds;
    // The set stops the driver's actions (this sequence too): it goes home in the same step.
    d->runAction(act::sequence(act::animate(turning), act::call([this, kind, k] {
                                   set(kind, k);
                                   home(kind);
                               })));
}

void Screwdriver::set(int kind, int k) {
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    vel::Sprite* d = spec_.driver;
    vel::Sprite* screw = s.screws[static_cast<std::size_t>(k - 1)];
    d->setTexture(spec_.pictures.inHand);
    frame_->burstAt(frame_->levelPoint(screw));
    d->stopAllActions();
    if (s.setPicture) screw->setTexture(s.setPicture);
    d->setTag(s.backTag);
    // Visibility is what counts as being in: home checks it for every screw of the kind, so it has
    // to be set before home runs.
    screw->setVisible(true);
}

void Screwdriver::home(int kind) {
    const ScrewKind& s = spec_.kinds[static_cast<std::size_t>(kind)];
    vel::Sprite* d = spec_.driver;
    d->setTexture(spec_.pictures.rest);
    d->setPosition(restPoint());
    common::park(frame_->hitNode);
    screwIndex_ = 0;
    frame_->rings.hideAll();
    pulse();
    // A single hidden screw means the way back is unfinished, and the driver keeps the backTag
    // that set gave it. Otherwise the tag is freed first and then allIn runs, so the hook may give
    // the driver a new tag.
    for (const vel::Sprite* screw : s.screws) {
        if (!screw->isVisible()) return;
    }
    d->setTag(common::kFree);
    if (s.allIn) s.allIn();
}

}  // namespace office
