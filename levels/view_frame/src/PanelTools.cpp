/*
 * Runs a panel of tools that are picked up, used on targets and then sent back or away. add
 * collects the rows and makeCopies registers them with tools; until then ready refuses every tool.
 * tools calls back into picked, released and home, while done and fitted end a tool's work. What
 * moves is the panel sprite itself or a copy or carrier standing in for it, as carried decides.
 * With armedByTag a tool is ready by its arming and tag, otherwise by the current index and the
 * marks.
 */
#include "view_frame/PanelTools.hpp"

#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "vel/Actions.hpp"
#include "vel/Node.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/DustPuff.hpp"
#include "view_frame/ViewFrame.hpp"

namespace view {

namespace act = vel::act;

namespace {

// An armed tool's growth and shrink by scale.
constexpr float kScaleSeconds = 0.3f;

}  // namespace

// Empties the panel, so rows have to be added again afterwards. The callbacks capture this, so the
// object must not move while tools can call them.
void PanelTools::setup(const PanelSetup& setup) {
    setup_ = setup;
    if (setup.armedByTag) setup_.marks.byTag = true;
    ownIndex_ = 1;
    rows_.clear();
    armings_.clear();
    pending_.clear();
    panel_.clear();
    copies_.clear();
    forgetTools();
    ViewFrame& f = *setup.frame;
    tools.setup({.space = setup.popup, .owner = f.level(), .hitNode = f.hitNode});
    wire(f);
    // The touch is tested against the panel sprite, even when a copy or carrier will do the
    // moving.
    tools.takesAt = [this](int t, vel::Vec2 p) {
        return ready(t) && tool(t)->getBoundingBox().containsPoint(p);
    };
    tools.homeOf = [this](int t) { return place(t); };
    tools.onPick = [this](int t) { picked(t); };
    tools.onRelease = [this](int t) { released(t); };
    tools.goHome = [this](int t) { home(t); };
}

vel::Vec2 PanelTools::place(int t) const {
    const vel::Vec2 p = row(t).rest;
    return common::designPoint(p);
}

void PanelTools::startPulse(vel::Sprite* sprite) const {
    sprite->runAction(pulse(setup_.pulseLow, 1.0f, setup_.pulseSeconds));
}

// Returns the tool's number, counted from 1. The targets wait in pending_ until makeCopies hands
// them to tools.
int PanelTools::add(const PanelRow& row, std::vector<vel::Sprite*> targets) {
    const char* picture = row.tool.picture;
    vel::Sprite* sprite = vel::Sprite::create(picture ? picture : "");
    // An empty sprite stands in for a picture that cannot be loaded, so rows_, panel_ and armings_
    // keep matching positions.
    if (!sprite) sprite = vel::Sprite::create();
    rows_.push_back(row);
    pending_.push_back(std::move(targets));
    panel_.push_back(sprite);
    armings_.push_back({.tag = common::kFree});
    common::setUniformScale(sprite);
    // Starts at scale 0 because comeIn grows it into view.
    if (setup_.armedByTag) sprite->setScale(0.0f);
    sprite->setPosition(place(count()));
    if (setup_.waitsHidden) {
        sprite->setTag(common::kFree);
        sprite->setVisible(false);
    } else {
        setup_.marks.markWaiting(sprite);
    }
    setup_.popup->addChild(sprite, setup_.z);
    return count();
}

// Call it after the last add: a row added later makes copies_ shorter than rows_, and ready then
// refuses all tools. Tools are registered in row order.
void PanelTools::makeCopies() {
    copies_.assign(rows_.size(), nullptr);
    for (int t = 1; t <= count(); ++t) {
        const PanelRow& r = rows_[static_cast<std::size_t>(t - 1)];
        vel::Sprite* copy = nullptr;
        if (r.copy) {
            copy = vel::Sprite::create(r.copy);
            if (!copy) copy = vel::Sprite::create();
            common::setUniformScale(copy);
            common::park(copy);
            setup_.popup->addChild(copy, setup_.copyZ);
            copies_[static_cast<std::size_t>(t - 1)] = copy;
        } else if (r.carrier) {
            // A carrier belongs to the caller, so it is neither created, scaled, parked nor given
            // a parent here.
            copy = r.carrier;
            copies_[static_cast<std::size_t>(t - 1)] = copy;
        }
        addTool(copy ? copy : tool(t), r.tool,
                std::move(pending_[static_cast<std::size_t>(t - 1)]));
    }
    pending_.clear();
}

// Falls back to the panel sprite for rows without a copy or carrier, and for all rows before
// makeCopies.
vel::Sprite* PanelTools::carried(int t) const {
    vel::Sprite* copy = copies_.empty() ? nullptr : copies_.at(static_cast<std::size_t>(t - 1));
    return copy ? copy : tool(t);
}

// The current index lives with the caller if setup gave a pointer, otherwise in ownIndex_.
void PanelTools::setIndex(int t) {
    if (setup_.index) {
        *setup_.index = t;
    } else {
        ownIndex_ = t;
    }
}

bool PanelTools::ready(int t) const {
    if (t < 1 || t > count() || copies_.size() != rows_.size()) return false;
    if (setup_.armedByTag) {
        // The sprite must still carry the tag it was armed with: armed with tag 3, it stops being
        // ready as soon as its tag is something else. An arming with picks off shows the tool
        // without letting it be taken.
        const Arming& a = armings_.at(static_cast<std::size_t>(t - 1));
        return a.picks && a.tag != common::kFree && tool(t)->getTag() == a.tag;
    }
    if (setup_.waitsHidden && !tool(t)->isVisible()) return false;
    return t == index() && setup_.marks.ready(tool(t));
}

void PanelTools::comeIn(int t, float after) {
    if (t < 1 || t > count()) return;
    vel::ActionPtr grow = act::spawn(act::scaleTo(kScaleSeconds, common::designScale()),
                                     fx::playStep(common::asset::kPanelEntry));
    tool(t)->runAction(after > 0.0f ? act::sequence(act::delay(after), std::move(grow))
                                    : std::move(grow));
}

void PanelTools::goOut(int t, float after) {
    if (t < 1 || t > count()) return;
    vel::ActionPtr shrink = act::scaleTo(kScaleSeconds, 0.0f);
    tool(t)->runAction(after > 0.0f ? act::sequence(act::delay(after), std::move(shrink))
                                    : std::move(shrink));
}

// Clears the tag in both the arming and the sprite, so ready fails until arm is called again.
void PanelTools::retire(int t) {
    if (t < 1 || t > count()) return;
    armings_[static_cast<std::size_t>(t - 1)].tag = common::kFree;
    tool(t)->setTag(common::kFree);
    tool(t)->setScale(0.0f);
}

void PanelTools::arm(int t, const Arming& how) {
    if (t < 1 || t > count()) return;
    armings_[static_cast<std::size_t>(t - 1)] = how;
    vel::Sprite* sprite = tool(t);
    sprite->setTag(how.tag);
    if (!how.pulses) return;
    vel::ActionPtr once = act::sequence(act::scaleTo(setup_.pulseSeconds, setup_.pulseLow),
                                        act::scaleTo(setup_.pulseSeconds, 1.0f));
    // The rest lies inside the repeated part and so precedes each pulse: with a rest of 1 and
    // pulseSeconds of 0.5, a pass takes 2 seconds.
    if (how.pulseRest > 0.0f) once = act::sequence(act::delay(how.pulseRest), std::move(once));
    vel::ActionPtr forever = act::repeatForever(std::move(once));
    if (setup_.pulseDelay > 0.0f) {
        forever = act::sequence(act::delay(setup_.pulseDelay), std::move(forever));
    }
    sprite->runAction(std::move(forever));
}

int PanelTools::armedTag(int t) const {
    if (t < 1 || t > count()) return common::kFree;
    return armings_[static_cast<std::size_t>(t - 1)].tag;
}

void PanelTools::bring(int t, float fadeSeconds) {
    if (t < 1 || t > count()) return;
    setIndex(t);
    vel::Sprite* sprite = tool(t);
    if (setup_.marks.byTag || fadeSeconds <= 0.0f) {
        setup_.marks.markReady(sprite);
        startPulse(sprite);
        return;
    }
    // markReady is not called on this path: the fade itself ends on the opacity kTakeable, and the
    // pulse waits for that.
    sprite->runAction(act::sequence(act::fadeTo(fadeSeconds, common::kTakeable),
                                    act::call([this, sprite] { startPulse(sprite); })));
}

void PanelTools::picked(int t) {
    vel::Sprite* panel = tool(t);
    vel::Sprite* moving = carried(t);
    const ToolRow& r = row(t);
    if (vel::Sprite* hand = setup_.hintHand) {
        hand->stopAllActions();
        common::park(hand);
    }
    if (!setup_.armedByTag) setup_.marks.markHeld(panel);
    if (moving != panel) {
        // The copy (or the carrier, seen from now on) stands where its spec's pick offset put it.
        panel->setVisible(false);
        // Only a carrier needs showing; a copy was never hidden by this class.
        if (rows_[static_cast<std::size_t>(t - 1)].carrier == moving) moving->setVisible(true);
    } else {
        // Dragged itself: it stays where it was taken until the finger moves.
        moving->setPosition(tools.home());
    }
    if (r.hitScale) common::setScale(frame_->hitNode, *r.hitScale);
    // A negative delay means that the tool shows no rings.
    if (r.ringDelay >= 0.0f) showRings(t, r.ringDelay);
    startEffects(t);
    if (onPick) onPick(t);
}

// Undoes what picked set up: rings, held mark, dust and effects. onRelease comes last and finds
// all that already put back.
void PanelTools::released(int t) {
    frame_->rings.hideAll();
    if (!setup_.armedByTag) setup_.marks.markPutBack(tool(t));
    if (setup_.releaseLock > 0.0f) common::lockInput(frame_->background, setup_.releaseLock);
    if (DustPuff* dust = setup_.dust) {
        dust->stop();
        if (setup_.parksDust) dust->park();
    }
    stopEffects(t);
    if (onRelease) onRelease(t);
}

// Brings a released tool to rest. A copy or carrier is parked at once and its panel sprite shown
// again, without a flight. Each path ends in tools.settle, which waits for the end of the flight
// if there is one.
void PanelTools::home(int t) {
    vel::Sprite* panel = tool(t);
    vel::Sprite* moving = carried(t);
    if (moving != panel) {
        common::park(moving);
        panel->setVisible(true);
        tools.settle();
        return;
    }
    // Armed by tag, a tool at rest does not pulse until it is armed again.
    const bool pulses = !setup_.armedByTag && pulsesAgain(t);
    if (setup_.homeSeconds <= 0.0f) {
        panel->setPosition(place(t));
        if (pulses) startPulse(panel);
        tools.settle();
        return;
    }
    panel->runAction(
        act::sequence(act::moveTo(setup_.homeSeconds, place(t)), act::call([this, panel, pulses] {
                          if (pulses) startPulse(panel);
                          tools.settle();
                      })));
}

void PanelTools::done(int t) {
    if (setup_.armedByTag) {
        doneByTag(t);
        return;
    }
    // If markFinished refuses, the tool is left as it is and no praise or exit runs.
    if (!markFinished(t)) return;
    vel::Sprite* panel = tool(t);
    vel::Sprite* moving = carried(t);
    const bool away = row(t).exitsAway;
    // From now on the finger neither drags it nor puts it back: it is leaving.
    tools.finish();
    if (rows_.at(static_cast<std::size_t>(t - 1)).backAtEnd && moving != panel) {
        common::park(moving);
        panel->stopAllActions();
        panel->setPosition(place(t));
        panel->setVisible(true);
        // From here on the panel sprite makes the exit, and the callback below treats the tool as
        // one that was dragged itself.
        moving = panel;
    }
    setup_.marks.markDone(panel, away ? common::kUsed : common::kGhost);
    stopEffects(t);
    if (beforeExit) beforeExit(t);
    frame_->Random_Vocal();
    // The exit point is worked out from where the moving sprite stands now, so it comes after
    // beforeExit and after the swap above.
    const vel::Vec2 to = away ? exitPoint(t, moving->getPosition()) : place(t);
    moving->runAction(leave(row(t).exit, to, [this, t, panel, moving, away] {
        if (moving != panel) {
            // A copy that left away takes its tool with it.
            if (!away) panel->setVisible(true);
            common::park(moving);
        }
        panel->stopAllActions();
        // Settled before afterExit, so the hook can bring the next tool.
        tools.settle();
        if (afterExit) afterExit(t);
    }));
}

// Armed by tag: tag 0 at once, the praise and the plain way home; the tool may work again.
void PanelTools::doneByTag(int t) {
    if (t < 1 || t > count()) return;
    vel::Sprite* panel = tool(t);
    vel::Sprite* moving = carried(t);
    tools.finish();
    // ready checks the arming, so this alone keeps the tool from being taken on its way home,
    // until arm gives it a new tag.
    armings_[static_cast<std::size_t>(t - 1)].tag = common::kFree;
    setup_.marks.markDone(panel, common::kGhost);
    stopEffects(t);
    if (beforeExit) beforeExit(t);
    frame_->Random_Vocal();
    moving->runAction(act::sequence(act::moveTo(setup_.homeSeconds, place(t)),
                                    act::call([this, t, panel, moving] {
                                        if (moving != panel) {
                                            panel->setVisible(true);
                                            common::park(moving);
                                        }
                                        tools.settle();
                                        if (afterExit) afterExit(t);
                                    })));
}

// Ends a tool that stays where it was used: no flight, praise or exit hooks, and finish and settle
// follow each other directly. The panel sprite is parked for good.
void PanelTools::fitted(int t) {
    if (!markFinished(t)) return;
    vel::Sprite* panel = tool(t);
    vel::Sprite* moving = carried(t);
    tools.finish();
    tools.settle();
    panel->stopAllActions();
    setup_.marks.markUsedUp(panel);
    common::park(panel);
    // A copy is put away, but a carrier is left standing where it was fitted.
    if (moving != panel && rows_[static_cast<std::size_t>(t - 1)].carrier != moving) {
        common::park(moving);
    }
}

}  // namespace view
