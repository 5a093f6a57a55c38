/*
 * Runs a tray of tools that the finger drags directly, from their entrance through pick, release
 * and way home to their exit. setup clears old tools and connects the callbacks, add registers a
 * row with its sprite, and enter arms the tool and brings it in. The marks on each sprite say
 * whether it may be picked, and tools.settle() ends the busy state after a tool's timed way home
 * or exit. rows_ runs parallel to the lists in ToolPiece, so row t and tool t must belong
 * together.
 */
#include "view_frame/ToolTray.hpp"

#include <utility>

#include "common/InputLock.hpp"
#include "common/Marks.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

namespace act = vel::act;

void ToolTray::setup(const TraySetup& setup) {
    setup_ = setup;
    rows_.clear();
    // Must come before tools.setup and wire, because it replaces the tools object and would
    // discard what they install.
    forgetTools();
    ViewFrame& f = *setup.frame;
    tools.setup({.space = setup.parent, .owner = f.level(), .hitNode = f.hitNode});
    wire(f);
    tools.takesAt = [this](int t, vel::Vec2 p) {
        // A touch takes a tool when its mark says ready and the point is inside its box, so a tool
        // still on its way in as busy is passed over.
        return ready(t) && tool(t)->getBoundingBox().containsPoint(p);
    };
    tools.homeOf = [this](int t) { return common::designPoint(row(t).rest.x, row(t).rest.y); };
    tools.onPick = [this](int t) { picked(t); };
    tools.onRelease = [this](int t) { released(t); };
    // Installed for a timed way home; with zero seconds goHome stays unset and released() restarts
    // the pulse itself.
    if (setup.homeSeconds > 0.0f) tools.goHome = [this](int t) { flyHome(t); };
}

vel::Node* ToolTray::space() const {
    return setup_.parent ? setup_.parent : setup_.frame->level();
}

void ToolTray::restartPulse(vel::Sprite* sprite, const ToolRow& row) const {
    // The row's own pulse wins over the tray's common one.
    const ToolRow::Pulse how =
        row.pulse.value_or(ToolRow::Pulse{.low = setup_.pulseLow, .seconds = setup_.pulseSeconds});
    sprite->runAction(pulse(how.low, 1.0f, how.seconds));
}

int ToolTray::add(const ToolRow& row, std::vector<vel::Sprite*> targets, vel::Sprite* sprite) {
    // A sprite passed in by the caller keeps its parent, place and actions. One made here waits at
    // its rest place plus waitOffset and pulses from the start.
    if (!sprite) {
        sprite = vel::Sprite::create(row.picture ? row.picture : "");
        // A missing picture gives no sprite, so an empty one stands in and the calls below still
        // have an object.
        if (!sprite) sprite = vel::Sprite::create();
        sprite->setPosition(common::designPoint(row.rest) + setup_.waitOffset);
        space()->addChild(sprite, setup_.z);
        restartPulse(sprite, row);
    }
    // Paired with the markReady at the end of enter(): such a tool can't be picked while it is
    // still moving in.
    if (row.readyOnArrival) setup_.marks.markBusy(sprite);
    rows_.push_back(row);
    return addTool(sprite, row, std::move(targets));
}

bool ToolTray::ready(int t) const {
    return setup_.marks.ready(tool(t));
}

void ToolTray::enter(int t) {
    // Numbers outside the tray are ignored, so a stage may ask for a tool beyond the last one.
    if (t < 1 || t > count()) return;
    tools.arm(t);
    const ToolRow& r = row(t);
    vel::Sprite* sprite = tool(t);
    vel::ActionPtr move = comeIn(r.entry.value_or(setup_.entry), common::designPoint(r.rest));
    if (!r.readyOnArrival) {
        sprite->runAction(std::move(move));
        return;
    }
    sprite->runAction(act::sequence(std::move(move),
                                    act::call([this, sprite] { setup_.marks.markReady(sprite); })));
}

void ToolTray::picked(int t) {
    vel::Sprite* sprite = tool(t);
    const ToolRow& r = row(t);
    setup_.marks.markHeld(sprite);
    if (r.hitScale) common::setScale(setup_.frame->hitNode, *r.hitScale);
    // A negative ringDelay means that the pick shows no rings; zero shows them without a delay.
    if (r.ringDelay >= 0.0f) showRings(t, r.ringDelay);
    startEffects(t);
    if (r.task) r.task->picked(t);
    if (onPick) onPick(t);
}

void ToolTray::comeBack(int t, float delay, float seconds) {
    vel::Sprite* sprite = tool(t);
    const vel::Vec2 rest = common::designPoint(row(t).rest);
    // The steps for being home again, shared by both ways back: the place is set exactly, the mark
    // is freed, the pulse starts if wanted, and settle() comes last.
    auto back = [this, t, sprite, rest] {
        sprite->setPosition(rest);
        setup_.marks.markReady(sprite);
        if (pulsesAgain(t)) restartPulse(sprite, row(t));
        tools.settle();
    };
    // With no delay and no travel time the tool is home before this call returns.
    if (delay <= 0.0f && seconds <= 0.0f) {
        back();
        return;
    }
    sprite->runAction(
        act::sequence(act::delay(delay), act::moveTo(seconds, rest), act::call(std::move(back))));
}

void ToolTray::done(int t) {
    // A second call for the same tool stops here, so the praise, the exit and afterExit happen
    // once.
    if (!markFinished(t)) return;
    vel::Sprite* sprite = tool(t);
    const ToolRow& r = row(t);
    tools.finish();
    setup_.marks.markDone(sprite, common::kUsed);
    // Has to precede the exit move: stopping a wobble stops all the sprite's actions and would end
    // the exit too.
    stopEffects(t);
    if (beforeExit) beforeExit(t);
    setup_.frame->Random_Vocal();
    sprite->runAction(leave(r.exit, exitPoint(t, sprite->getPosition()), [this, t] {
        tools.settle();
        if (afterExit) afterExit(t);
    }));
}

// Replaces an afterExit set earlier. With four tools, the exits of 1 to 3 call the next tool, and
// that of tool 4 calls the next stage.
void ToolTray::advanceOnExit() {
    afterExit = [this](int t) {
        StageSwitch& stages = setup_.frame->stages;
        if (t < count()) {
            stages.nextTool();
        } else {
            stages.nextStage();
        }
    };
}

void ToolTray::released(int t) {
    vel::Sprite* sprite = tool(t);
    setup_.frame->rings.hideAll();
    setup_.marks.markPutBack(sprite);
    if (setup_.releaseLock > 0.0f) common::lockInput(setup_.frame->background, setup_.releaseLock);
    stopEffects(t, true);
    // With a timed way home the pulse waits for flyHome(), which starts it on arrival; starting it
    // here as well would run two at once.
    if (setup_.homeSeconds <= 0.0f && pulsesAgain(t)) restartPulse(sprite, row(t));
    if (ToolTask* task = row(t).task) task->released(t);
    if (onRelease) onRelease(t);
}

// The timed way home: a plain move to the rest place, then the pulse (as the row says) and the
// hand free again.
void ToolTray::flyHome(int t) {
    vel::Sprite* sprite = tool(t);
    sprite->runAction(
        act::sequence(act::moveTo(setup_.homeSeconds, tools.home()), act::call([this, t, sprite] {
                          if (pulsesAgain(t)) restartPulse(sprite, row(t));
                          tools.settle();
                      })));
}

}  // namespace view
