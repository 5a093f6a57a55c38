/*
 * Gathers helpers for levels: popups that slide in and out, close-ups built on them, item
 * carrying, touch conversion, the end of a level and throttling. Much of it works through actions
 * on nodes, so a callback runs when its animation ends, and a running action often serves as the
 * busy sign. Flags and state passed by reference are written from those later steps and must
 * outlive them.
 */
#include "common/legacy/Legacy.hpp"

#include "common/AssetNames.hpp"
#include "shell/Effects.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Events.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace common {

namespace act = vel::act;

bool canTake(const vel::Node* item, vel::Vec2 p, bool needTakeable) {
    return canTake(item, p, PickNeeds{true, needTakeable, false});
}

// Stops all sound effects, not just the rubbing one, and frees the node for the next throttle
// call.
void endRubbing(vel::Node* throttleNode) {
    throttleNode->stopAllActions();
    vel::Audio::instance().stopAllEffects();
}

namespace legacy {

// The popup is lifted by spec.rise and then slides down by the same amount, so it ends where it
// was created. The open flags are set at once, before the slide is over.
vel::Layer* openPopup(vel::Node* parent, bool& openFlag, const PopupSpec& spec) {
    vel::Layer* popup = vel::Layer::create();
    parent->addChild(popup, spec.z);
    if (spec.layoutScaleX) popup->setScaleX(CustomScaleX);
    popup->setPositionY(popup->getPositionY() + spec.rise);
    popup->runAction(act::spawn(fx::playStep(asset::kPopupOpenSound),
                                act::easeOut(act::moveBy(spec.seconds, {0.0f, -spec.rise}),
                                             spec.easeRate)));
    if (spec.playAreaFlag) isPlayAreaPopupOpen = true;
    openFlag = true;
    return popup;
}

// The flags stay set until the slide has ended, so the popup counts as open while it leaves. The
// closed callback runs before the layer removes itself.
void closePopup(vel::Layer* popup, bool& openFlag, std::function<void()> closed,
                const PopupSpec& spec) {
    popup->runAction(act::sequence(
        act::spawn(fx::playStep(asset::kPopupCloseSound),
                   act::easeOut(act::moveBy(spec.seconds, {0.0f, spec.rise}), spec.easeRate)),
        act::call([&openFlag, closed, shared = spec.playAreaFlag] {
            if (shared) isPlayAreaPopupOpen = false;
            openFlag = false;
            if (closed) closed();
        }),
        act::removeSelf()));
}

bool tapCloseButton(vel::Sprite* button, vel::Vec2 p, std::function<void()> then) {
    if (!button->getBoundingBox().containsPoint(p)) return false;
    // Ignores a second tap during the 0.3 second press animation, so then runs once for a press.
    if (button->getNumberOfRunningActions() > 0) return false;
    fx::play(asset::kBubblePop);
    const float d = designScale();
    button->runAction(act::sequence(act::scaleTo(0.15f, 0.95f * d), act::scaleTo(0.15f, d),
                                    act::call([then = std::move(then)] {
                                        if (then) then();
                                    })));
    return true;
}

// The spec is kept so that closing slides by the same distance and clears the same flags. The
// close button starts as null and is for the caller to fill in.
vel::Layer* openCloseUp(vel::Node* parent, CloseUp& closeUp, const PopupSpec& spec) {
    closeUp.spec = spec;
    closeUp.closing = false;
    closeUp.closeButton = nullptr;
    closeUp.layer = openPopup(parent, closeUp.open, spec);
    return closeUp.layer;
}

// Returns false when nothing is open or closing has begun, and then closed is not called. The
// state is reset before closed runs, so the callback may open the close-up again.
bool closeCloseUp(CloseUp& closeUp, std::function<void()> closed) {
    if (!closeUp.layer || closeUp.closing) return false;
    closeUp.closing = true;
    closePopup(
        closeUp.layer, closeUp.open,
        [&closeUp, closed = std::move(closed)] {
            closeUp.layer = nullptr;
            closeUp.closeButton = nullptr;
            closeUp.closing = false;
            if (closed) closed();
        },
        closeUp.spec);
    return true;
}

// Closes without slide or sound. The shared play area flag clears at once, but the layer and its
// open flag last until the queued action runs.
bool dropCloseUp(CloseUp& closeUp, std::function<void()> closed) {
    if (!closeUp.layer || closeUp.closing) return false;
    closeUp.closing = true;
    if (closeUp.spec.playAreaFlag) isPlayAreaPopupOpen = false;
    closeUp.layer->runAction(act::sequence(act::call([&closeUp, closed = std::move(closed)] {
                                               closeUp.open = false;
                                               closeUp.layer = nullptr;
                                               closeUp.closeButton = nullptr;
                                               closeUp.closing = false;
                                               if (closed) closed();
                                           }),
                                           act::removeSelf()));
    return true;
}

// Base is the resting scale: base 2 with factor 1.1 goes to 2.2 and back to 2.
vel::ActionPtr bounce(float base, std::function<void()> then, float factor, float seconds) {
    return act::sequence(act::scaleTo(seconds, factor * base), act::scaleTo(seconds, base),
                         act::call([then = std::move(then)] {
                             if (then) then();
                         }));
}

vel::ActionPtr flyHome(vel::Vec2 home, std::function<void()> then, float seconds) {
    return act::sequence(act::moveTo(seconds, home), act::call([then = std::move(then)] {
                             if (then) then();
                         }));
}

void blink(vel::Node* node, std::uint8_t endOpacity) {
    node->runAction(act::sequence(act::fadeTo(0.15f, 130), act::fadeTo(0.15f, endOpacity)));
}

void pickItem(DragState& drag, vel::Vec2& home, const Carry& carry, vel::Vec2 finger,
              vel::Vec2 targetAt, const CarrySpec& spec) {
    fx::play(asset::kTapSound);
    blink(carry.carried);
    drag.take();
    if (carry.ownArrow) carry.ownArrow->setVisible(false);
    carry.targetArrow->setVisible(true);
    carry.targetArrow->setPosition(targetAt);
    // Must come before the carried node moves, as it may be the item itself.
    home = carry.item->getPosition();
    carry.carried->setPosition(finger + spec.heldOffset);
    carry.carried->setLocalZOrder(spec.heldZ);
    if (carry.panel) carry.panel->HideSettingPanel();
}

// Reports arrival by letting go, so later calls return false until the drag is taken again.
bool holdItem(DragState& drag, const Carry& carry, vel::Vec2 finger, const CarrySpec& spec) {
    if (!drag.held()) return false;
    carry.carried->setPosition(finger + spec.heldOffset);
    if (!carry.carried->getBoundingBox().intersectsRect(carry.targetArrow->getBoundingBox())) {
        return false;
    }
    return drag.letGo();
}

void dropItem(const Carry& carry, int dropZ, const char* dropSound) {
    carry.carried->setLocalZOrder(dropZ);
    if (carry.ownArrow) carry.ownArrow->setVisible(false);
    carry.targetArrow->setVisible(false);
    fx::play(dropSound);
    if (carry.panel) carry.panel->ShowSettingPanel();
}

// Does nothing unless the drag can be let go. restore runs before the drag settles, at the end of
// the flight.
bool missItem(DragState& drag, const Carry& carry, vel::Vec2 home, std::function<void()> restore,
              const CarrySpec& spec) {
    if (!drag.letGo()) return false;
    carry.targetArrow->setVisible(false);
    if (carry.panel) carry.panel->ShowSettingPanel();
    carry.carried->runAction(act::sequence(act::moveTo(spec.homeSeconds, home),
                                           act::call([&drag, restore] {
                                               if (restore) restore();
                                               drag.settle();
                                           })));
    return true;
}

// The phase decides how much is filled in: an ended touch gets world and level points only, a
// beginning one also gets sub-layer and popup points, and only a moved one is held above the
// floors.
TouchPoints takeTouch(const vel::Touch& touch, TouchPhase phase, const TouchSpaces& spaces,
                      const TouchFloor& floor) {
    const vel::Vec2 world = touch.getLocation();
    TouchPoints out;
    out.world = world;
    out.level = spaces.level ? spaces.level->convertToNodeSpace(world) : world;
    if (phase == TouchPhase::Ended) return out;
    for (const vel::Node* layer : spaces.subLayers) out.sub.push_back(layer->convertToNodeSpace(world));
    if (spaces.popup) {
        out.popup = spaces.popup->convertToNodeSpace(world);
        out.hasPopup = true;
    }
    if (phase != TouchPhase::Moved) return out;
    if (out.hasPopup && floor.clampPopup && out.popup.y < floor.popup) out.popup.y = floor.popup;
    // The level point alone decides. With a floor of 100 and a level y of 60, the level point and
    // the sub-layer points all get y 100, whatever the latter were.
    if (out.level.y < floor.level) {
        out.level.y = floor.level;
        for (vel::Vec2& p : out.sub) p.y = floor.level;
    }
    return out;
}

void endLevel(const LevelEnd& end) {
    auto shower = [&end] {
        end.shower->resetSystem();
        fx::play(asset::kLevelEndSound);
    };
    if (end.showerFirst) shower();
    end.panel->OpenSettingPanel();
    if (!end.showerFirst) shower();
    LevelCompleteRecord(end.levelNumber);
    // Copied because the scheduled call comes half a second later, when end may be gone.
    std::function<void()> action = end.menuButtonAction;
    end.level->scheduleOnce(
        [action](float) {
            if (action) action();
        },
        0.5f, "MenuButtonAction");
}

// Lets one call through and refuses others until the delay is over; any other action on the node
// blocks it as well.
bool throttle(vel::Node* node, float seconds) {
    if (node->getNumberOfRunningActions() > 0) return false;
    node->runAction(act::delay(seconds));
    return true;
}

bool throttledSound(vel::Node* node, float seconds, const char* sound) {
    if (!throttle(node, seconds)) return false;
    fx::play(sound);
    return true;
}

}  // namespace legacy

}  // namespace common
