/*
 * Lets the player drag one tool at a time over dirt spots. A touch goes through began to pick,
 * each move places the tool and rubs what it meets, and the lift leads through release to the way
 * home. Tools are numbered from 1. drag_ tracks whether a tool is held or still returning, and
 * finished_ marks a task ended with the finger still down. Progress is read from the spots'
 * opacity or visibility, not from a counter.
 */
#include "common/RubTools.hpp"

#include <string>

#include "common/ArrowPool.hpp"
#include "common/FingerFloor.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/LoopedSounds.hpp"
#include "common/ProgressBar.hpp"
#include "common/Throttle.hpp"
#include "shell/Effects.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Log.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace common {

namespace act = vel::act;

void RubTools::setup(const RubToolsSetup& setup) {
    setup_ = setup;
}

void RubTools::clearTools() {
    tools_.clear();
    drag_.settle();
    finished_ = false;
    current_ = 0;
    // Only forgets the id; endRub is what stops a loop, so a held tool should be released before
    // clearing.
    loopId_ = 0;
}

int RubTools::add(vel::Sprite* tool, RubToolSpec spec, std::vector<DirtSpot> spots) {
    tools_.push_back({tool, std::move(spec), std::move(spots)});
    // The new count is also the number of the tool just added.
    return count();
}

void RubTools::retask(int t, RubToolSpec spec, std::vector<DirtSpot> spots) {
    // A tool on its way home counts as in use too, since drag_ is idle only once it has settled.
    if (current_ == t && !drag_.idle()) {
        vel::logLine(vel::LogLevel::Warn, "common",
                     "tool " + std::to_string(t) + " is in hand; it keeps its task");
        return;
    }
    Entry& e = entry(t);
    e.spec = std::move(spec);
    e.spots = std::move(spots);
}

bool RubTools::takesRubNow(int t, const DirtSpot& spot) const {
    const RubToolSpec& s = spec(t);
    // The modes are tried in a fixed order: wipes, shows, fill, then plain rubbing. spotClean has
    // to follow the same order.
    if (s.wipes) return spot.sprite->isVisible();
    if (s.shows) return !spot.sprite->isVisible();
    if (s.fill) return takesFill(spot.sprite, *s.fill);
    return takesRub(spot.sprite, s.rub);
}

bool RubTools::spotClean(int t, const DirtSpot& spot) const {
    const RubToolSpec& s = spec(t);
    if (s.wipes) return !spot.sprite->isVisible();
    if (s.shows) return spot.sprite->isVisible();
    // Exact comparison works because rubOnce and fillOnce write exactly 0 or 255 on completion.
    return spot.sprite->getOpacity() == (s.fill ? 255 : 0);
}

// A tool without spots counts as clean.
bool RubTools::clean(int t) const {
    for (const DirtSpot& s : spots(t)) {
        if (!spotClean(t, s)) return false;
    }
    return true;
}

vel::Rect RubTools::hitBox(int t) const {
    const RubToolSpec& s = spec(t);
    const vel::Node* by = s.hitBy == HitBy::HitNode ? setup_.hitNode : tool(t);
    if (!by) return {};
    return s.hitSquare > 0.0f ? centreSquare(by, s.hitSquare) : by->getBoundingBox();
}

vel::Rect RubTools::targetOf(int t, const DirtSpot& spot) const {
    return dirtTarget(spot.sprite, spec(t).target, spec(t).targetSize);
}

vel::Vec2 RubTools::fingerOf(int t, const Finger& finger) const {
    return flooredAt(finger, setup_.space, spec(t).fingerFloor, spec(t).fingerRaisedTo);
}

bool RubTools::takes(int t, vel::Vec2 p) const {
    // A takesAt callback replaces the whole canTake test, including the bounding box and the
    // spec's needs.
    if (takesAt) return takesAt(t, p);
    return canTake(tool(t), p, spec(t).needs);
}

bool RubTools::began(const Finger& finger) {
    if (!drag_.idle() || tools_.empty() || armed_ < 0) return false;
    const vel::Vec2 p = finger.at(setup_.space);
    for (int t = 1; t <= count(); ++t) {
        // armed_ at 0 allows every tool, a positive value only that one, and a negative value
        // none. Where tools overlap, the lowest number wins.
        if (armed_ > 0 && t != armed_) continue;
        if (!takes(t, p)) continue;
        pick(t, p);
        return true;
    }
    return false;
}

void RubTools::pick(int t, vel::Vec2 p) {
    const RubToolSpec& s = spec(t);
    vel::Sprite* sprite = tool(t);
    fx::play("Tap Button.mp3");
    if (s.stopsPulse) {
        // Must come before showPick, whose animation it would also stop. The scale is reset
        // because a pulse can be cut off at any size.
        sprite->stopAllActions();
        setScale(sprite, s.restScale.resolve());
    }
    showPick(sprite, s.look);
    drag_.take();
    finished_ = false;
    current_ = t;
    // Read before the sprite jumps to the finger, or the tool would later return to the touch
    // point.
    home_ = homeOf ? homeOf(t) : sprite->getPosition();
    sprite->setPosition(p + s.pickOffset.value_or(s.grip.toolOffset));
    if (setup_.arrows) {
        for (const DirtSpot& spot : spots(t)) {
            // Arrows appear only at spots that still need work.
            if (spot.arrow > 0 && takesRubNow(t, spot)) {
                setup_.arrows->show(spot.arrow, spot.sprite->getPosition() + spot.arrowOffset);
            }
        }
    }
    if (s.hidesPanel && setup_.panel) setup_.panel->HideSettingPanel();
    if (!s.heldFrames.empty()) startToolFrames(sprite, s.heldFrames, s.frameSeconds);
    if (s.sprays && setup_.spray) {
        startSpray(setup_.spray, sprite->getPosition() + s.sprayOffset, s.sprayRotation);
    }
    if (s.loop && setup_.owner) loopId_ = playLoop(setup_.owner, s.loop);
    if (onPick) onPick(t);
}

void RubTools::follow(int t, vel::Vec2 p) {
    const RubToolSpec& s = spec(t);
    vel::Sprite* sprite = tool(t);
    sprite->setPosition(placeAt ? placeAt(t, p) : p + s.grip.toolOffset);
    if (s.sprays && setup_.spray) setup_.spray->setPosition(sprite->getPosition() + s.sprayOffset);
    if (setup_.hitNode && s.hitBy == HitBy::HitNode) {
        // Counted from the sprite's new position, so the sprite has to be placed first.
        setup_.hitNode->setPosition(sprite->getPosition() + s.grip.hitOffset);
    }
}

void RubTools::moved(const Finger& finger) {
    // Once finished, the tool stays where it is until the finger lifts.
    if (!drag_.held() || finished_) return;
    const int t = current_;
    follow(t, fingerOf(t, finger));
    // An onDrag callback takes over the rubbing: spots are then rubbed only if it calls rubSpots.
    if (onDrag) {
        onDrag(t, finger);
        return;
    }
    rubSpots(t);
}

void RubTools::rubSpots(int t) {
    if (t < 1 || t > count()) return;
    const RubToolSpec& s = spec(t);
    if (s.hitBy == HitBy::HitNode && !setup_.hitNode) return;
    // Spots that move (gliding drops) are tested where they stand now.
    const vel::Rect hit = hitBox(t);
    for (const DirtSpot& spot : spots(t)) {
        if (!takesRubNow(t, spot)) continue;
        if (!targetOf(t, spot).intersectsRect(hit)) continue;
        const bool done = rubSpot(t, spot);
        // Without everySpot, one move rubs a single spot. Even with it, the loop ends as soon as
        // the task is done.
        if (done || !s.everySpot) return;
    }
}

// One rub of `spot`; whether it ended the tool's task.
bool RubTools::rubSpot(int t, const DirtSpot& spot) {
    const RubToolSpec& s = spec(t);
    if (setup_.arrows && spot.arrow > 0) setup_.arrows->hide(spot.arrow);
    // Stays Cleaned for wipes and shows, which complete a spot in one touch.
    RubResult result = RubResult::Cleaned;
    if (s.wipes || s.shows) {
        spot.sprite->setVisible(s.shows);
    } else if (s.fill) {
        result = fillOnce(spot.sprite, *s.fill);
    } else {
        result = rubOnce(spot.sprite, s.rub);
    }
    // A spot's own step overrides the tool's; 0 means it has none.
    const double barStep = spot.barStep != 0.0 ? spot.barStep : s.barStep;
    if (setup_.bar && barStep != 0.0) setup_.bar->add(static_cast<float>(barStep));
    // sounded tells onRub whether the throttle let the sound play on this rub.
    const bool sounded = s.rubSound && s.throttle && s.throttle->play(s.rubSound);
    if (onRub) onRub(t, spot, sounded);
    if (result != RubResult::Cleaned) return false;
    // Worked out before the callbacks, so what onClean changes cannot affect whether onDone runs.
    // doneBeforeClean only swaps the order of the two.
    const bool done = clean(t);
    if (s.doneBeforeClean && done && onDone) onDone(t);
    if (onClean) onClean(t, spot);
    if (!s.doneBeforeClean && done && onDone) onDone(t);
    return done;
}

// Shared by release and finish; undoes what pick started: panel, sounds, spray and hit node.
void RubTools::endRub(int t) {
    const RubToolSpec& s = spec(t);
    if (s.hidesPanel && setup_.panel) setup_.panel->ShowSettingPanel();
    if (s.silencesAtEnd) {
        if (s.throttle) s.throttle->end();
        // Silences every effect, not just this tool's. A loop still goes through stopLoop below,
        // so that its id leaves the owner's list.
        vel::Audio::instance().stopAllEffects();
    }
    if (loopId_ != 0 && setup_.owner) stopLoop(setup_.owner, loopId_);
    // 0 means no loop, so a second endRub does not stop the same id again.
    loopId_ = 0;
    if (s.sprays && setup_.spray) stopSpray(setup_.spray);
    if (setup_.hitNode) park(setup_.hitNode);
}

void RubTools::ended(const Finger&) {
    if (!drag_.held()) return;
    // finish has already ended the rub, so the lift only lets go: no onRelease and no way home.
    if (finished_) {
        drag_.letGo();
        return;
    }
    release();
}

void RubTools::release() {
    // Makes a repeated release do nothing.
    if (!drag_.letGo()) return;
    const int t = current_;
    const RubToolSpec& s = spec(t);
    vel::Sprite* sprite = tool(t);
    endRub(t);
    if (!s.restPicture.empty()) stopToolFrames(sprite, s.restPicture);
    if (s.hidesArrows && setup_.arrows) {
        for (const DirtSpot& spot : spots(t)) {
            if (spot.arrow > 0) setup_.arrows->hide(spot.arrow);
        }
    }
    if (onRelease) onRelease(t);
    // A goHome callback takes over the return, so neither the move to home_, nor settle, nor
    // onHome below is reached.
    if (goHome) {
        goHome(t);
        return;
    }
    if (s.homeSeconds <= 0.0f) {
        sprite->setPosition(home_);
        drag_.settle();
        if (onHome) onHome(t);
        return;
    }
    sprite->runAction(act::sequence(act::moveTo(s.homeSeconds, home_), act::call([this, t] {
                                        // Settles only on arrival, so began refuses new picks
                                        // while the tool is travelling.
                                        drag_.settle();
                                        if (onHome) onHome(t);
                                    })));
}

// Ends the task while the finger is still down: effects stop and moves are ignored, but the tool
// stays held until the lift.
void RubTools::finish() {
    if (!drag_.held() || finished_) return;
    finished_ = true;
    endRub(current_);
}

}  // namespace common
