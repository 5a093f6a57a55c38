/*
 * Lets a finger pick one item from a list, carry it, and either drop it on a target or send it
 * home. began finds an item that may be taken and pick readies it; moved keeps it at the finger
 * and drops it as soon as it arrives; ended turns a release into a miss. drag_ orders all this: a
 * pick needs it idle, and drop or miss follows only a successful letGo. The miss path settles it
 * again, while drop leaves that to others.
 */
#include "common/Carry.hpp"

#include "common/ArrowPool.hpp"
#include "common/FingerFloor.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "shell/Effects.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace common {

namespace act = vel::act;

void CarriedItems::setup(const CarrySetup& setup) {
    setup_ = setup;
}

void CarriedItems::setItems(std::vector<CarryItem> items) {
    items_ = std::move(items);
    // Items are numbered from 1, so the mark for item k sits at k - 1 and must be resized with the
    // list.
    retired_.assign(items_.size(), false);
    drag_.settle();
    current_ = 0;
}

void CarriedItems::retire(int k) {
    if (k >= 1 && k <= count()) retired_[static_cast<std::size_t>(k - 1)] = true;
}

// An item without a separate carried sprite is carried itself; code that compares the two relies
// on this.
vel::Sprite* CarriedItems::carriedOf(int k) const {
    const CarryItem& it = item(k);
    return it.carried ? it.carried : it.item;
}

bool CarriedItems::takes(int k, vel::Vec2 p) const {
    if (retired_[static_cast<std::size_t>(k - 1)]) return false;
    // With no accepts hook set, every item that is not retired goes on to the hit test.
    if (accepts && !accepts(k)) return false;
    return canTake(item(k).item, p, setup_.rules.needs);
}

vel::Node* CarriedItems::targetNode() const {
    // A target node set directly wins over the target arrow; arrow number 0 means there is none.
    if (setup_.target) return setup_.target;
    if (setup_.arrows && setup_.targetArrow > 0) return setup_.arrows->at(setup_.targetArrow);
    return nullptr;
}

void CarriedItems::showTarget(int k) {
    vel::Node* target = targetNode();
    if (!target) return;
    target->setVisible(true);
    // Without a targetAt hook the target is only made visible where it already stands.
    target->setPosition(targetAt ? targetAt(k) : target->getPosition());
}

void CarriedItems::hideTarget() {
    if (vel::Node* target = targetNode()) target->setVisible(false);
}

bool CarriedItems::began(const Finger& finger) {
    if (!drag_.idle() || items_.empty()) return false;
    const vel::Vec2 p = finger.at(setup_.space);
    // An armed number narrows the pick to that one item; a number beyond the list picks nothing.
    if (armed_ > 0) {
        if (armed_ > count() || !takes(armed_, p)) return false;
        pick(armed_, finger);
        // With passesTouchOn the result is false although an item was picked, so false does not
        // mean that the hand is empty.
        return !setup_.rules.passesTouchOn;
    }
    const bool down = setup_.rules.lastFirst;
    for (int i = 1; i <= count(); ++i) {
        // Of overlapping items the first match wins. With three items, lastFirst tries 3, 2, 1
        // instead of 1, 2, 3.
        const int k = down ? count() + 1 - i : i;
        if (!takes(k, p)) continue;
        pick(k, finger);
        return !setup_.rules.passesTouchOn;
    }
    return false;
}

vel::Vec2 CarriedItems::heldAt(const Finger& finger) const {
    const vel::Node* space = setup_.heldInLevel ? nullptr : setup_.space;
    return flooredAt(finger, space, setup_.rules.fingerFloor, setup_.rules.fingerRaisedTo) +
           setup_.rules.heldOffset;
}

// Where item k stands, in the space of the sprite that is carried for it.
vel::Vec2 CarriedItems::homeOf(int k) const {
    const vel::Sprite* own = item(k).item;
    const vel::Node* from = own->getParent();
    const vel::Node* to = carriedOf(k)->getParent();
    if (!from || !to || from == to) return own->getPosition();
    return pointInSpace(own->getPosition(), from, to);
}

void CarriedItems::pick(int k, const Finger& finger) {
    const CarryRules& rules = setup_.rules;
    const CarryItem& it = item(k);
    vel::Sprite* carried = carriedOf(k);
    if (rules.pickSound) fx::play(rules.pickSound);
    showPick(carried, rules.look);
    drag_.take();
    current_ = k;
    if (rules.marksInHand) markInHand(it.item, true);
    if (setup_.arrows && it.ownArrow > 0) setup_.arrows->hide(it.ownArrow);
    showTarget(k);
    // Home and z must be read before the sprite is moved and raised below; read later, they would
    // be the finger's place and the held z, and a miss would return the item there.
    home_ = homeOf(k);
    homeZ_ = carried->getLocalZOrder();
    // Empty means that no picture was swapped, which is how backHome knows whether to restore one.
    homePicture_.clear();
    // A separate carried sprite replaces the item on screen; backHome parks it and shows the item
    // again.
    if (carried != it.item) it.item->setVisible(false);
    carried->setPosition(heldAt(finger));
    if (rules.heldZ) carried->setLocalZOrder(*rules.heldZ);
    if (!it.heldPicture.empty()) {
        homePicture_ = it.item->pictureName();
        it.item->setTexture(it.heldPicture);
    }
    if (rules.hidesPanel && setup_.panel) setup_.panel->HideSettingPanel();
    if (onPick) onPick(k);
}

void CarriedItems::moved(const Finger& finger) {
    if (!drag_.held()) return;
    const int k = current_;
    vel::Sprite* carried = carriedOf(k);
    carried->setPosition(heldAt(finger));
    if (onMove) onMove(k);
    bool there = false;
    // The reached hook replaces the box test. With neither a hook nor a target the item cannot
    // drop here, and the release becomes a miss.
    if (reached) {
        there = reached(k, carried);
    } else if (const vel::Node* target = targetNode()) {
        there = carried->getBoundingBox().intersectsRect(target->getBoundingBox());
    }
    // letGo succeeds once per hold, so further moves cannot drop the item a second time.
    if (there && drag_.letGo()) drop(k);
}

void CarriedItems::drop(int k) {
    const CarryRules& rules = setup_.rules;
    const CarryItem& it = item(k);
    // The item's own drop z goes before the general rule; with neither it keeps the z it was held
    // at.
    if (it.dropZ) {
        carriedOf(k)->setLocalZOrder(*it.dropZ);
    } else if (rules.dropZ) {
        carriedOf(k)->setLocalZOrder(*rules.dropZ);
    }
    if (setup_.arrows && it.ownArrow > 0) setup_.arrows->hide(it.ownArrow);
    hideTarget();
    if (rules.dropSound) fx::play(rules.dropSound);
    if (rules.hidesPanel && setup_.panel) setup_.panel->ShowSettingPanel();
    if (rules.marksInHand) markInHand(it.item, false);
    if (onDrop) onDrop(k);
}

void CarriedItems::ended(const Finger&) {
    // After a drop the drag is no longer held, so the finger's release does nothing. Arrival is
    // tested in moved, so a release while still holding is always a miss.
    if (!drag_.letGo()) return;
    miss(current_);
}

void CarriedItems::miss(int k) {
    const CarryRules& rules = setup_.rules;
    hideTarget();
    if (rules.hidesPanel && setup_.panel) setup_.panel->ShowSettingPanel();
    if (onMiss) onMiss(k);
    if (rules.homeSeconds <= 0.0f) {
        carriedOf(k)->setPosition(home_);
        backHome(k);
        // Until the drag settles, began refuses a new pick; the delay prolongs that after the item
        // is back.
        if (rules.settleDelay <= 0.0f) {
            drag_.settle();
        } else {
            carriedOf(k)->runAction(act::sequence(act::delay(rules.settleDelay),
                                                  act::call([this] { drag_.settle(); })));
        }
        return;
    }
    std::vector<vel::ActionPtr> steps;
    vel::ActionPtr flight = act::moveTo(rules.homeSeconds, home_);
    if (rules.homeSound) flight = act::spawn(fx::playStep(rules.homeSound), std::move(flight));
    steps.push_back(std::move(flight));
    // With homeSeconds 0.5 and settleDelay 0.2, the item is restored at 0.5 s and the drag settles
    // at 0.7 s; with no delay both happen in this call.
    steps.push_back(act::call([this, k] {
        backHome(k);
        if (setup_.rules.settleDelay <= 0.0f) drag_.settle();
    }));
    if (rules.settleDelay > 0.0f) {
        steps.push_back(act::delay(rules.settleDelay));
        steps.push_back(act::call([this] { drag_.settle(); }));
    }
    carriedOf(k)->runAction(act::sequence(std::move(steps)));
}

void CarriedItems::backHome(int k) {
    const CarryItem& it = item(k);
    vel::Sprite* carried = carriedOf(k);
    if (!homePicture_.empty()) it.item->setTexture(homePicture_);
    // The item's own home z wins, then the z saved at the pick if restoresZ is set; otherwise the
    // held z stays.
    if (it.homeZ) {
        carried->setLocalZOrder(*it.homeZ);
    } else if (setup_.rules.restoresZ) {
        carried->setLocalZOrder(homeZ_);
    }
    if (carried != it.item) {
        park(carried);
        it.item->setVisible(true);
    }
    if (setup_.arrows && it.ownArrow > 0) {
        setup_.arrows->show(it.ownArrow, it.item->getPosition() + it.arrowLift);
    }
    if (setup_.rules.marksInHand) markInHand(it.item, false);
    // Runs before the drag settles in both miss paths, so the hook still finds it busy.
    if (onHome) onHome(k);
}

}  // namespace common
