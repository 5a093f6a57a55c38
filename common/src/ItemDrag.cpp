/*
 * Carries an item by finger to a target marked by an arrow. pickItem starts the carry, holdItem
 * follows the finger and reports arrival, then dropItem ends it or missItem flies the item home.
 * DragState is shared by these steps and decides which of them may act. The own arrow and the
 * panel may be null; the target arrow may not.
 */
#include "common/ItemDrag.hpp"

#include "common/AssetNames.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Node.hpp"

namespace common {

bool canPick(const vel::Node* item, vel::Vec2 p, const DragState& drag, bool needTakeable) {
    return drag.idle() && canTake(item, p, needTakeable);
}

bool canTake(const vel::Node* item, vel::Vec2 p, bool needTakeable) {
    if (!item->getBoundingBox().containsPoint(p)) return false;
    if (item->getNumberOfRunningActions() > 0) return false;
    return !needTakeable || item->getOpacity() == 255;
}

// Takes 0.3 seconds in all, during which canTake turns this node down because an action is
// running.
void blink(vel::Node* node, std::uint8_t endOpacity) {
    node->runAction(
        vel::act::sequence(vel::act::fadeTo(0.15f, 130), vel::act::fadeTo(0.15f, endOpacity)));
}

void pickItem(DragState& drag, vel::Vec2& home, const Carry& carry, vel::Vec2 finger,
              vel::Vec2 targetAt, const CarrySpec& spec) {
    vel::Audio::instance().playEffect(asset::kTapSound);
    blink(carry.carried);
    drag.take();
    if (carry.ownArrow) carry.ownArrow->setVisible(false);
    carry.targetArrow->setVisible(true);
    carry.targetArrow->setPosition(targetAt);
    // Read before the carried node moves: when item and carried are the same node, a later read
    // would give the finger's place.
    home = carry.item->getPosition();
    carry.carried->setPosition(finger + spec.heldOffset);
    carry.carried->setLocalZOrder(spec.heldZ);
    if (carry.panel) carry.panel->HideSettingPanel();
}

// True only on the call where the carried box meets the arrow's box. Neither this nor dropItem
// settles the drag, so that is left to the caller.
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
    vel::Audio::instance().playEffect(dropSound);
    if (carry.panel) carry.panel->ShowSettingPanel();
}

bool missItem(DragState& drag, const Carry& carry, vel::Vec2 home, std::function<void()> restore,
              const CarrySpec& spec) {
    if (!drag.letGo()) return false;
    carry.targetArrow->setVisible(false);
    if (carry.panel) carry.panel->ShowSettingPanel();
    // The drag settles only when the flight has ended. It is captured by reference and must
    // outlive the action.
    carry.carried->runAction(vel::act::sequence(vel::act::moveTo(spec.homeSeconds, home),
                                                vel::act::call([&drag, restore] {
                                                    if (restore) restore();
                                                    drag.settle();
                                                })));
    return true;
}

}  // namespace common
