/*
 * Shared base for pieces that hold tools: it connects the rub tools' callbacks to the frame's
 * rings, bursts and dust, and to each row's effects. wire installs the callbacks, and addTool then
 * registers a tool with one numbered spot per target. Tools are numbered from 1, and targets_ and
 * finished_ keep the entry of tool t at index t - 1, so the lists must grow and be cleared
 * together. A drag passes through onDrag to rubbing, which leads on to onRub, onClean and onDone.
 */
#include "view_frame/ToolPiece.hpp"

#include "common/Layout.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/Motion.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

namespace {

// The tag of a particle that runs only over targets: whether it runs now.
constexpr int kEffectIdle = 0;
constexpr int kEffectRunning = 1;

}  // namespace

void ToolPiece::wire(ViewFrame& frame) {
    frame_ = &frame;
    tools.onDrag = [this](int t, const common::Finger& finger) {
        const ToolRow& r = rowOf(t);
        if (r.dust && r.dustOffset) r.dust->follow(dustAt(t));
        // A task takes over the whole drag: over-target effects, the onDrag hook and the rubbing
        // below are all skipped for its tool.
        if (ToolTask* task = r.task) {
            task->dragged(t, finger);
            return;
        }
        if (rowOf(t).effectOverTargets) effectOverTargets(t);
        // A hook set by the owner replaces the normal rubbing; it has to call rubSpots itself if
        // it wants spots rubbed.
        if (onDrag) {
            onDrag(t, finger);
            return;
        }
        tools.rubSpots(t);
    };
    tools.onRub = [this](int t, const common::DirtSpot& spot, bool) {
        frame_->rings.hide(spot.arrow);
        if (DustPuff* dust = rowOf(t).dust) dust->puffAt(dustAt(t));
        if (onRub) onRub(t, spot.sprite);
    };
    tools.onClean = [this](int t, const common::DirtSpot& spot) {
        // A clean target bursts and is parked; a full one bursts where it is; one wiped away or
        // shown is done as it is.
        const common::RubToolSpec& s = tools.spec(t);
        // Bursts are placed by the target's position, so this comes before onClean, where the
        // owner may move or reuse the sprite.
        if (s.fill) {
            frame_->burstAt(frame_->levelPoint(spot.sprite));
        } else if (!s.wipes && !s.shows) {
            frame_->cleanAway(spot.sprite);
        }
        const ToolRow& r = rowOf(t);
        if (r.stopsAtClean) tools.tool(t)->stopAllActions();
        if (r.dust) r.dust->stop();
        if (onClean) onClean(t, spot.sprite);
    };
    tools.onDone = [this](int t) { done(t); };
}

int ToolPiece::addTool(vel::Sprite* sprite, const ToolRow& row, std::vector<vel::Sprite*> targets) {
    common::RubToolSpec spec = row.spec;
    // A pulse that goes on in the hand is not stopped at the pick.
    if (row.idlePulse == IdlePulse::Keeps) spec.stopsPulse = false;
    std::vector<common::DirtSpot> spots;
    for (std::size_t j = 0; j < targets.size(); ++j) {
        // The spot's ring number rides in its arrow field: ring j over target j.
        spots.push_back({targets[j], static_cast<int>(j) + 1, {}, 0});
    }
    targets_.push_back(std::move(targets));
    // Added together with targets_ and the tool itself, which keeps the index t - 1 valid for each
    // list.
    finished_.push_back(false);
    return tools.add(sprite, std::move(spec), std::move(spots));
}

vel::Vec2 ToolPiece::dustAt(int t) const {
    const ToolRow& r = rowOf(t);
    // With an offset the dust follows the tool's own position; otherwise it appears where the
    // rubbing takes place.
    if (r.dustOffset) return tools.tool(t)->getPosition() + *r.dustOffset;
    return rubPoint(t);
}

void ToolPiece::startEffects(int t) {
    const ToolRow& r = rowOf(t);
    // An effect that runs over targets is left alone here, since effectOverTargets() starts it
    // during the drag.
    if (r.effect && !r.effectOverTargets) r.effect->resetSystem();
    if (r.wobbles) tools.tool(t)->runAction(wobble(r.wobbleDegrees));
}

void ToolPiece::stopEffects(int t, bool atRelease) {
    const ToolRow& r = rowOf(t);
    if (r.effect) {
        r.effect->stopSystem();
        if (r.effectOverTargets) r.effect->setTag(kEffectIdle);
    }
    // A wobble may go on after a release if the row asks for it, but it ends when the tool is
    // done. stopAllActions also ends a pulse or move, so callers must start new actions after this
    // call.
    if (r.wobbles && !(atRelease && r.wobblesWhenPutBack)) {
        vel::Sprite* moving = tools.tool(t);
        moving->stopAllActions();
        moving->setRotation(0.0f);
    }
}

void ToolPiece::effectOverTargets(int t) {
    vel::ParticleSystem* effect = rowOf(t).effect;
    if (!effect) return;
    const vel::Rect hit = tools.hitBox(t);
    bool over = false;
    for (const common::DirtSpot& spot : tools.spots(t)) {
        if (tools.takesRubNow(t, spot) && tools.targetOf(t, spot).intersectsRect(hit)) {
            over = true;
            break;
        }
    }
    // The tag remembers the state between drag events. Without it the system would be reset at
    // every move over a target and keep starting afresh.
    const bool running = effect->getTag() == kEffectRunning;
    if (over && !running) {
        effect->resetSystem();
        effect->setTag(kEffectRunning);
    } else if (!over && running) {
        effect->stopSystem();
        effect->setTag(kEffectIdle);
    }
}

vel::Vec2 ToolPiece::exitPoint(int t, vel::Vec2 at) const {
    const ToolRow& r = rowOf(t);
    // exitToX wins over exitBy and keeps the height: from (300, 200) with exitToX 1200 the tool
    // leaves to (1200, 200). Otherwise an exitBy of (0, -400) gives (300, -200), or the same shift
    // from the rest place.
    if (r.exitToX) return {*r.exitToX, at.y};
    return (r.exitByFromRest ? common::designPoint(r.rest) : at) + r.exitBy;
}

bool ToolPiece::finished(int t) const {
    // Numbers outside 1 to the tool count give false rather than an index out of range.
    return t >= 1 && t <= static_cast<int>(finished_.size()) &&
           finished_[static_cast<std::size_t>(t - 1)];
}

bool ToolPiece::markFinished(int t) {
    // True is returned once per tool, which lets callers run their finishing steps a single time.
    if (t < 1 || t > static_cast<int>(finished_.size()) || finished(t)) return false;
    finished_[static_cast<std::size_t>(t - 1)] = true;
    return true;
}

void ToolPiece::showRings(int t, float delay) const {
    for (const common::DirtSpot& spot : tools.spots(t)) {
        if (tools.spotClean(t, spot)) continue;
        frame_->rings.showAt(spot.arrow, frame_->levelPoint(spot.sprite), delay);
    }
}

vel::Vec2 ToolPiece::rubPoint(int t) const {
    // Tools that hit with their own box rub where the tool is, in level space; others rub where
    // the hit node is.
    if (tools.spec(t).hitBy == common::HitBy::ToolBox) return frame_->levelPoint(tools.tool(t));
    return frame_->hitNode->getPosition();
}

void ToolPiece::forgetTools() {
    // The new RubTools has none of the callbacks, so wire() must run again before the tools are
    // used, as ToolTray::setup does.
    tools = common::RubTools{};
    targets_.clear();
    finished_.clear();
}

}  // namespace view
