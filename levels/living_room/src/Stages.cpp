// The living room's stages: the stage switch's blocks, the dustbin trip (stage 0), the lamps
// (stage 2), the floor toys (stage 3) and the tea cup's tap (stage 4). The tools (stage 1) are in
// Tools.cpp, the close-up (stages 4 and 5) in TeaCupClose.cpp.
#include "TeaCupClose.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "living_room/LivingRoomCleanView.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

using living_room::kLampCount;
using living_room::kToyCount;

namespace act = vel::act;

namespace {

constexpr float kRingDelay = 0.2f;

}  // namespace

// Only registers the blocks; each runs later, when its stage is entered. Pieces count from 1 and
// arrays from 0, hence the k - 1.
void LivingRoomCleanView::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kDustbin, [this] {
        bin.enter([this] {
            for (vel::Sprite* item : junk) common::markTakeable(item);
        });
    });
    s.on(kTools, [this] { tray.enter(toolIndex()); });
    // Ring k goes with lamp k, so that tapLamp(k) can hide just that one. Marking both lamps here
    // also matters for the end of the stage: they are built with the used mark, and a lamp left so
    // would count as already switched on.
    s.on(kLamps, [this] {
        for (int k = 1; k <= kLampCount; ++k) {
            vel::Sprite* lamp = lamps[static_cast<std::size_t>(k - 1)];
            frame.rings.showAt(k, lamp->getPosition(), kRingDelay);
            common::markTakeable(lamp);
        }
    });
    s.on(kFloorToys, [this] {
        for (int k = 1; k <= kToyCount; ++k) {
            vel::Sprite* toy = floorToys[static_cast<std::size_t>(k - 1)];
            frame.rings.showAt(k, toy->getPosition(), kRingDelay);
            common::markTakeable(toy);
        }
    });
    s.on(kTeaCup, [this] {
        frame.rings.showAt(1, teaCup->getPosition(), kRingDelay);
        common::markTakeable(teaCup);
    });
    s.on(kJigsaw, [this] { popup->trayComes(); });
}

// ---- stage 0: the junk into the dustbin --------------------------------------------------------

void LivingRoomCleanView::setUpBin() {
    // Items and copies are passed in the same order, so junk k pairs with copy k.
    bin.setup(frame, {.dustbin = dustbin,
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()}});
    bin.onAllIn = [this] { frame.stages.nextStage(1.0f); };
}

// ---- stage 2: the lamps ------------------------------------------------------------------------

void LivingRoomCleanView::setUpLamps() {
    lampTaps.setup({.nodes = {lamps.begin(), lamps.end()},
                    .needs = common::pick::kTakeable,
                    .sound = common::asset::kToolEntrySound});
    lampTaps.onTap = [this](int k) { tapLamp(k); };
}

// The used mark is set before the check below, so the tapped lamp counts itself. After the first
// tap the other lamp is still takeable and the method returns; the second tap finds both used and
// moves the stage on.
void LivingRoomCleanView::tapLamp(int k) {
    vel::Sprite* lamp = lamps[static_cast<std::size_t>(k - 1)];
    frame.rings.hide(k);
    common::markUsed(lamp);
    lamp->setTexture("LRoom_Lamp_2.png");  // lamp 2 stays mirrored
    frame.burstAt(lamp->getPosition());
    frame.Random_Vocal();
    for (const vel::Sprite* l : lamps) {
        if (!common::isUsed(l)) return;
    }
    frame.stages.nextStage();
}

// ---- stage 3: the floor toys -------------------------------------------------------------------

void LivingRoomCleanView::setUpToys() {
    // Only a visible toy with the takeable mark can be picked, so a placed toy, which dropToy()
    // hides, stays out of play.
    toys.setup({.rules = {.needs = common::pick::kTakeableVisible,
                          .look = common::kNoLook,
                          .heldOffset = {0, 0},
                          .fingerFloor = 100.0f,
                          .heldZ = 0,
                          .hidesPanel = false,
                          .marksInHand = true,
                          .dropZ = 0,
                          .homeSeconds = 0.0f}});
    std::vector<common::CarryItem> items;
    for (vel::Sprite* toy : floorToys) items.push_back({.item = toy});
    toys.setItems(std::move(items));
    // Toy k fits only ghost k.
    toys.reached = [this](int k, const vel::Node* carried) {
        const vel::Sprite* ghost = ghosts[static_cast<std::size_t>(k - 1)];
        // Overlapping boxes are enough; the toy need not be centred on its ghost.
        return carried->getBoundingBox().intersectsRect(ghost->getBoundingBox());
    };
    toys.onPick = [this](int k) {
        ghosts[static_cast<std::size_t>(k - 1)]->setVisible(true);
        frame.rings.hideAll();
    };
    toys.onDrop = [this](int k) { dropToy(k); };
    // Undoes what the pick did. Visibility tells which toys are still to be placed: with toy 2
    // already in its place, a returning toy 4 brings back rings 1, 3 and 4.
    toys.onHome = [this](int k) {
        ghosts[static_cast<std::size_t>(k - 1)]->setVisible(false);
        for (int j = 1; j <= kToyCount; ++j) {
            const vel::Sprite* toy = floorToys[static_cast<std::size_t>(j - 1)];
            if (toy->isVisible()) frame.rings.show(j, kRingDelay);
        }
    };
}

// The toy itself is not moved into place: it is hidden, and its ghost, already visible since the
// pick, takes over as the placed toy.
void LivingRoomCleanView::dropToy(int k) {
    vel::Sprite* toy = floorToys[static_cast<std::size_t>(k - 1)];
    vel::Sprite* ghost = ghosts[static_cast<std::size_t>(k - 1)];
    toy->setOpacity(common::kCleaned);
    toy->setVisible(false);
    toys.retire(k);
    toys.settle();
    // Must come before the new actions, or it would cancel them too. Without it the endless tint
    // pulse would go on under the placed toy.
    ghost->stopAllActions();
    ghost->runAction(
        act::sequence(act::easeBackOut(act::scaleTo(0.3f, 1.05f)), act::scaleTo(0.3f, 1.0f)));
    common::markTakeable(ghost);
    // The pulse may have been stopped halfway, for instance near 150, 180, 200, so the tint is led
    // back to plain white.
    ghost->runAction(act::tintTo(0.5f, 255, 255, 255));
    frame.burstAt(ghost->getPosition());
    // The takeable mark on a ghost means "filled" here. Three filled ghosts still return early;
    // the fourth lets the praise and the next stage through.
    for (const vel::Sprite* g : ghosts) {
        if (!common::isTakeable(g)) return;
    }
    frame.Random_Vocal();
    frame.stages.nextStage(1.0f);
}

// ---- stage 4: the tea cup ----------------------------------------------------------------------

void LivingRoomCleanView::setUpCup() {
    cupTap.setup(
        {.nodes = {teaCup}, .needs = common::pick::kTakeable, .sound = common::asset::kPutSound});
    // Marking the cup used at once keeps a second tap from starting another squash and a second
    // close-up. The three steps of 0.15 s put the close-up 0.45 s after the tap.
    cupTap.onTap = [this](int) {
        common::markUsed(teaCup);
        frame.rings.hideAll();
        teaCup->runAction(
            act::sequence(act::scaleTo(0.15f, 1.05f, 0.98f), act::scaleTo(0.15f, 0.98f, 1.05f),
                          act::scaleTo(0.15f, 1.0f), act::call([this] { TeaCupPopup(); })));
    };
}
