/*
 * Carries loads one at a time from a row of targets to a drop place, where a cart may stand.
 * Dragging over a visible target loads the scoop, touching the visible arrow drops the load, and
 * an optional copy then jumps before the load counts as landed. loaded_ holds the number of the
 * carried target, or 0 when empty; dropped_ and landed_ are separate because a landing can come
 * later than its drop. When the landings reach count(), tool and cart leave. setup must come
 * first, since the other methods use the pointers and spec it stores.
 */
#include "view_frame/ScoopTrip.hpp"

#include <utility>

#include "common/Layout.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Log.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ToolTray.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

void ScoopTrip::setup(ViewFrame& frame, ToolTray& tray, int tool, ScoopSpec spec) {
    frame_ = &frame;
    tray_ = &tray;
    tool_ = tool;
    spec_ = std::move(spec);
    loaded_ = 0;
    dropped_ = 0;
    landed_ = 0;
    // This only logs: the spec is kept as given and the trip goes on.
    if (spec_.marksLoaded && !tray.marks().byTag && !tray.marks().takesLoaded) {
        vel::logLine(
            vel::LogLevel::Warn, "view",
            "a scoop marked loaded is not taken again: its tray does not take loaded tools");
    }
}

vel::Sprite* ScoopTrip::tool() const {
    return tray_->tool(tool_);
}

void ScoopTrip::enter() {
    if (!spec_.cart) return;
    spec_.cart->runAction(comeIn(spec_.cartEntry, common::designPoint(spec_.cartRest)));
}

void ScoopTrip::picked(int) {
    // A scoop picked up while still loaded gets its arrow back, which released() hid. Without
    // that, the drop test in dragged() would fail, as it needs a visible arrow.
    if (loaded_ > 0) {
        if (spec_.arrowAt) frame_->arrow->setPosition(common::designPoint(*spec_.arrowAt));
        frame_->arrow->setVisible(true);
        return;
    }
    // Target k sits at index k - 1 and owns ring k. Targets already taken are hidden, so they get
    // no ring.
    for (int k = 1; k <= count(); ++k) {
        const vel::Sprite* target = spec_.targets[static_cast<std::size_t>(k - 1)];
        if (target->isVisible())
            frame_->rings.showAt(k, frame_->levelPoint(target), spec_.ringDelay);
    }
}

void ScoopTrip::dragged(int, const common::Finger&) {
    // One load at a time: the break stops at the lowest-numbered target touched, even if the hit
    // node overlaps several.
    if (loaded_ == 0) {
        const vel::Rect hit = frame_->hitNode->getBoundingBox();
        for (int k = 1; k <= count(); ++k) {
            const vel::Sprite* target = spec_.targets[static_cast<std::size_t>(k - 1)];
            if (!target->isVisible() || !target->getBoundingBox().intersectsRect(hit)) continue;
            take(k);
            break;
        }
    }
    // take() shows the arrow, so a single drag call can both load and drop if the boxes already
    // overlap.
    if (loaded_ == 0 || !frame_->arrow->isVisible()) return;
    const vel::Node* by = spec_.dropBy == common::HitBy::HitNode ? frame_->hitNode : tool();
    if (by->getBoundingBox().intersectsRect(frame_->arrow->getBoundingBox())) drop();
}

void ScoopTrip::released(int) {
    frame_->arrow->setVisible(false);
}

void ScoopTrip::take(int k) {
    vel::Sprite* scoop = tool();
    if (spec_.loadSound) fx::play(spec_.loadSound);
    spec_.targets[static_cast<std::size_t>(k - 1)]->setVisible(false);
    frame_->rings.hideAll();
    if (spec_.load) spec_.load->setVisible(true);
    if (spec_.marksLoaded) tray_->marks().markLoaded(scoop);
    if (spec_.loadedPicture) scoop->setTexture(layout::Picture(spec_.loadedPicture, k).name());
    if (spec_.arrowAt) frame_->arrow->setPosition(common::designPoint(*spec_.arrowAt));
    frame_->arrow->setVisible(true);
    // Set before onLoad runs, so the callback finds the scoop already loaded.
    loaded_ = k;
    if (onLoad) onLoad(k);
}

void ScoopTrip::drop() {
    vel::Sprite* scoop = tool();
    if (spec_.dropSound) fx::play(spec_.dropSound);
    frame_->arrow->setVisible(false);
    // The finger lets it go: its later moves and its release do nothing to it.
    tray_->tools.finish();
    scoop->setPosition(common::designPoint(spec_.dropAt));
    tray_->marks().markBusy(scoop);
    if (spec_.load) spec_.load->setVisible(false);
    if (spec_.emptyPicture) scoop->setTexture(spec_.emptyPicture);
    // The number is kept aside because loaded_ has to be 0 before the tool can come back, yet the
    // copy may still be chosen by it.
    const int target = loaded_;
    loaded_ = 0;
    ++dropped_;
    if (spec_.burstsAtDrop && spec_.cart) frame_->burstAt(spec_.cart->getPosition());
    if (spec_.backOnItsOwn) tray_->comeBack(tool_, spec_.backDelay, spec_.backSeconds);
    // Example: if target 3 is the first one taken, copyByTarget gives copy 3; otherwise dropped_
    // is 1 and copy 1 is used.
    const int copy = spec_.copyByTarget ? target : dropped_;
    const auto i = static_cast<std::size_t>(copy - 1);
    // With no copy for this number there is no jump to wait for, so the load lands within this
    // call.
    if (i >= spec_.copies.size()) {
        landedIn(copy);
        return;
    }
    vel::Sprite* jumping = spec_.copies[i];
    jumping->runAction(copyJump(jumping->getPosition(), [this, copy] { landedIn(copy); }));
}

void ScoopTrip::landedIn(int copy) {
    ++landed_;
    const auto i = static_cast<std::size_t>(copy - 1);
    if (i < spec_.copyEffects.size() && spec_.copyEffects[i]) spec_.copyEffects[i]->resetSystem();
    if (!spec_.burstsAtDrop && spec_.cart) frame_->burstAt(spec_.cart->getPosition());
    if (onLanded) onLanded(landed_);
    // With three targets, the first two landings return here. A tool that comes back on its own
    // was already sent home in drop(), so it isn't sent twice.
    if (landed_ < count()) {
        if (!spec_.backOnItsOwn) tray_->comeBack(tool_);
        return;
    }
    // The last load: the tool leaves from where it waits (its way back, if any, cut short), and
    // the cart after it.
    tool()->stopAllActions();
    tray_->done(tool_);
    if (vel::Sprite* cart = spec_.cart) {
        cart->runAction(leave(spec_.cartLeave, cart->getPosition() + spec_.cartAwayBy, [this] {
            if (onCartAway) onCartAway();
        }));
    }
    // Runs at once, while onCartAway waits for the end of the cart's way out.
    if (onAllIn) onAllIn();
}

}  // namespace view
