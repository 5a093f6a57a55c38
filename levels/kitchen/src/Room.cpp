// The kitchen's room stages: the stage switch's blocks, the litter into the dustbin (stage 0),
// the twelve things put back (stage 1) and the appliances' taps that open the close-ups; and what
// the close-ups share of the room (their form, the hint, the dustbin's last landing, the
// appliance's answer). The tray (stage 2) is in Tools.cpp, each close-up in its own file.
#include <utility>

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "kitchen/KitchenClean.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace kitchen {

common::CloseUpSpec closeUpSpec(float closingDelay) {
    return {
        .arrival = {.kind = common::Arrival::Kind::InPlace, .z = 0},
        .dimmer = {.picture = common::asset::kDimmer, .opacity = 0, .fadeSeconds = 0.5f},
        .popIn = {.kind = common::PopIn::Kind::Elastic},
        .closing = {.kind = common::Closing::Kind::Shrink,
                    .shrink = {.delay = closingDelay, .dimmerAtOnce = true}},
        .closeButton = common::kNoCloseButton,
        .raisesFlag = false,
    };
}

void applianceDone(KitchenClean& level, vel::Sprite* burstAt,
                   std::initializer_list<vel::Sprite*> pictures) {
    level.frame.burstAt(burstAt->getPosition());
    level.Random_Vocal();
    for (vel::Sprite* p : pictures) {
        p->runAction(
            act::sequence(act::easeBackOut(act::scaleTo(0.5f, 1.2f)), act::scaleTo(0.3f, 1.0f)));
    }
}

}  // namespace kitchen

void KitchenClean::showHint(vel::Vec2 at) {
    hintHand->setPosition(at);
    hintHand->setVisible(true);
}

vel::Vec2 KitchenClean::lastJunkLanding() const {
    const int k = bin.carry.current();
    const vel::Sprite* copy = binCopies[static_cast<std::size_t>(k >= 1 && k <= 4 ? k - 1 : 0)];
    return copy->getPosition();
}

void KitchenClean::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kDustbin, [this] {
        bin.enter([this] {
            for (vel::Sprite* j : junk) common::markTakeable(j);
        });
    });
    s.on(kItems, [this] {
        for (int k = 1; k <= kitchen::kFloorItems; ++k) {
            vel::Sprite* item = floorItems[static_cast<std::size_t>(k - 1)];
            frame.rings.showAt(k, item->getPosition(), kitchen::kRingDelay);
            common::markTakeable(item);
        }
    });
    s.on(kTools, [this] { tray.enter(toolIndex()); });
    s.on(kGlass, [this] { Popup_Glass(); });
    s.on(kToaster, [this] { Popup_Toaster(); });
    s.on(kOven, [this] { OvenPopup(); });
    s.on(kFridge, [this] { FridgePopup(); });
}

// ---- stage 0: the litter into the dustbin ------------------------------------------------------

void KitchenClean::setUpBin() {
    bin.setup(frame, {.dustbin = dustbin,
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()},
                      .holdOffset = {0, 60},
                      .fingerFloor = kitchen::kFloor,
                      .heldZ = 10});
    bin.onAllIn = [this] { frame.stages.nextStage(1.0f); };
}

// ---- stage 1: the things back onto the shelves ------------------------------------------------

void KitchenClean::setUpItems() {
    items.setup({.things = {floorItems.begin(), floorItems.end()},
                 .ghosts = {setItems.begin(), setItems.begin() + kitchen::kFloorItems},
                 .lift = {0, 100},
                 .fingerFloor = kitchen::kFloor,
                 .heldZ = 2,
                 .heldPicture = "KClean_KitchenMoveItm_%d.png"});
    auto ringsBack = [this] {
        for (int j = 1; j <= kitchen::kFloorItems; ++j) {
            if (floorItems[static_cast<std::size_t>(j - 1)]->isVisible()) {
                frame.rings.show(j, kitchen::kRingDelay);
            }
        }
    };
    items.onPick = [this](int) { frame.rings.hideAll(); };
    items.onPlaced = [this, ringsBack](int k) {
        vel::Sprite* item = floorItems[static_cast<std::size_t>(k - 1)];
        vel::Sprite* ghost = setItems[static_cast<std::size_t>(k - 1)];
        common::park(item);
        item->setVisible(false);
        // The ghost becomes the thing: white, a little bigger, then its own size.
        ghost->stopAllActions();
        ghost->runAction(act::sequence(
            act::spawn(act::tintTo(0.5f, 255, 255, 255), act::easeBackOut(act::scaleTo(0.5f, 1.2f)),
                       act::fadeTo(0.5f, common::kTakeable)),
            act::scaleTo(0.2f, 1.0f)));
        frame.burstAt(ghost->getPosition());
        ringsBack();
        if (items.placed() < kitchen::kFloorItems) return;
        Random_Vocal();
        frame.stages.nextStage(1.0f);
    };
    items.onHome = [ringsBack](int) { ringsBack(); };
}

// ---- the appliances ----------------------------------------------------------------------------

void KitchenClean::tapAppliance(vel::Sprite* appliance) {
    if (appliance) common::markUsed(appliance);
    hintHand->setVisible(false);
    frame.stages.nextStage();
}

void KitchenClean::setUpTaps() {
    // The glass, the toaster and the oven answer a tap once the stage before has made them
    // takeable.
    const std::pair<common::TapTarget*, vel::Sprite*> appliances[] = {
        {&glassTap, upperGlass}, {&toasterTap, toaster}, {&ovenTap, oven}};
    for (auto [tap, appliance] : appliances) {
        tap->setup({.nodes = {appliance},
                    .needs = common::pick::kTakeable,
                    .sound = common::asset::kTapSound});
        tap->onTap = [this, appliance](int) { tapAppliance(appliance); };
    }
    // The fridge has no node in the room: a plain rectangle, armed by the oven's end.
    fridgeTap.setup({.sound = common::asset::kTapSound,
                     .byPlace = true,
                     .place = common::designRect(802, 453, 80, 50)});
    fridgeTap.arm(false);
    fridgeTap.onTap = [this](int) {
        fridgeTap.arm(false);
        tapAppliance(nullptr);
    };
}

void KitchenClean::armFridgeTap() {
    fridgeTap.arm(true);
}
