/*
 * Runs the toaster's repair as a chain in which finishing one step unlocks the next. build() makes
 * the nodes first, then hands them to the panel, the bin trip, the tap target and the swipe piece,
 * whose callbacks pass control along: towel, broken switch, new switch, press, dirty slice, new
 * slice, swipe. What may be touched is carried by the marks on the sprites (used, takeable, in
 * hand), so a part is marked takeable only when its turn comes. The dustbin, both dustbin copies,
 * the hint hand, the drag hint and the tool index belong to the level and are shared with it.
 */
#include "ToasterClose.hpp"

#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "kitchen/KitchenClean.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace kitchen {

namespace {

constexpr vel::Vec2 kToaster{493, 263};
constexpr vel::Vec2 kSwitchUp{636, 291};
// The fitted switch travels 91 points down from kSwitchUp (291 to 200) when pressed, and back up
// when the new slice is swiped in.
constexpr vel::Vec2 kSwitchDown{637, 200};
// Used twice: the new slice's ghost stands here, and the dirty slice jumps here from y 413, 50
// points higher.
constexpr vel::Vec2 kBreadUp{496, 463};
constexpr const char* kToastSound = "ToastMachineSound.mp3";

// One pulse lasts 1 s, darker and lighter in turn. It never ends by itself, so becomePart() has to
// stop it.
vel::ActionPtr ghostTint() {
    return act::repeatForever(
        act::sequence(act::tintTo(0.5f, 150, 150, 150), act::tintTo(0.5f, 250, 250, 250)));
}

// A ghost becomes the part it stood for: tinted back to white in 1 s, then usable.
void becomePart(vel::Sprite* ghost) {
    // The endless pulse would otherwise go on changing the colour against the tint to white.
    ghost->stopAllActions();
    // Used until the tint is over: the press and the swipe both ask for a takeable sprite, so
    // neither answers during that second.
    common::markUsed(ghost);
    ghost->runAction(
        act::sequence(act::tintTo(1.0f, 255, 255, 255), act::fadeTo(0.0f, common::kTakeable)));
}

}  // namespace

// The distance is the straight line between the two points, so sideways travel counts towards it,
// while the end must still be lower. From (500, 460) to (500, 400) is 60 points down and counts;
// 40 points down, or 60 points up, does not.
bool ToasterClose::isSwipe(vel::Vec2 start, vel::Vec2 end) {
    return start.distance(end) > kSwipe && end.y < start.y;
}

// The start is noted before the base class deals with the touch, and wherever the finger lands,
// because Swipe::ended() measures from it even when the touch began beside the slice.
bool ToasterClose::began(const common::Finger& finger) {
    if (up()) start_ = finger.raw(&level_);
    return CloseUp::began(finger);
}

void ToasterClose::build() {
    // A second call while open would build the nodes again over the pointers held in the parts.
    if (isOpen()) return;
    level_.popupToolIndex = kTowel;
    vel::Layer* popup = open(&level_, closeUpSpec());
    buildNodes(popup);
    // The panel tools (z 4, above everything else) once their targets exist.
    setUpTools(popup);
    // Needs buildNodes() to have run: the broken switch and the dirty slice are passed on as
    // pointers.
    setUpJunk(popup);
    // Set up from the start but silent until placed() has turned the ghost into a takeable switch.
    switchPress.setup({.space = popup,
                       .nodes = {switchGhost},
                       .needs = common::pick::kTakeable,
                       .sound = common::asset::kTapSound});
    switchPress.onTap = [this](int) { pressed(); };
    routes.otherwise({&panel, &junk, &switchPress, &swipe_});
    startOpening();
}

void ToasterClose::buildNodes(vel::Node* popup) {
    addFramePicture();
    addSidePanel();
    layout::addNode({&table, popup, "KClean_ToastPopup_Table.png", {434, 175}});
    for (int i = 1; i <= 3; ++i) {
        layout::addNode({&toasterPictures[static_cast<std::size_t>(i - 1)],
                         popup,
                         {"KClean_ToastMachin_%d.png", i},
                         {kToaster.x, kToaster.y}});
    }
    // The front of the toaster stands before the slices (z 1).
    toasterPictures[1]->setLocalZOrder(3);
    // Ghosts start hidden and are shown only while their part is being dragged, or for good once
    // it is fitted.
    const layout::NodeLook ghost{.opacity = common::kGhost, .hidden = true};
    const NodeRow parts[] = {
        {&brokenSwitch,
         popup,
         kBrokenSwitch,
         {kSwitchUp.x, kSwitchUp.y},
         layout::byUniform(),
         3,
         layout::withOpacity(common::kUsed)},
        {&switchGhost,
         popup,
         "KClean_ToastPopup_Switch.png",
         {kSwitchUp.x, kSwitchUp.y},
         layout::byUniform(),
         3,
         ghost},
        {&breadGhost,
         popup,
         "KClean_ToastPopup_UseBread.png",
         {kBreadUp.x, kBreadUp.y},
         layout::byUniform(),
         1,
         ghost},
        {&dirtyBread,
         popup,
         kDirtyBread,
         {496, 413},
         layout::byUniform(),
         1,
         layout::withOpacity(common::kUsed)},
        {&dirt,
         popup,
         "KClean_ToastPopup_Dirt.png",
         {461, 274},
         layout::byUniform(),
         3,
         layout::withOpacity(common::kTakeable)},
    };
    layout::addNodes(parts);
    switchGhost->runAction(ghostTint());
    breadGhost->runAction(ghostTint());
}

void ToasterClose::setUpTools(vel::Node* popup) {
    // The panel works on the level's own popupToolIndex, which build() has already set to the
    // towel.
    panel.setup({.frame = &level_.frame, .popup = popup, .index = &level_.popupToolIndex});
    panel.add(
        {.tool = {.picture = common::asset::kTowel,
                  .rest = {939, 477},
                  .spec = view::toolSpec(rubbing(3, common::asset::kWebClean, level_.webClean))}},
        {dirt});
    // The new switch and the new slice are fitted by where the hit node meets their ghosts.
    const common::RubToolSpec part = view::toolSpec({.grip = {.toolOffset = {0, 30}},
                                                     .fingerFloor = kFloor,
                                                     .rub = view::rubRule(3),
                                                     .everySpot = true,
                                                     .doneBeforeClean = false,
                                                     .silencesAtEnd = false});
    panel.add({.tool = {.picture = "KClean_ToastPopup_Switch.png",
                        .rest = {940, 318},
                        .spec = part,
                        .ringDelay = -1.0f}});
    panel.add({.tool = {.picture = "KClean_ToastPopup_Panel_Cread.png",
                        .rest = {944, 180},
                        .spec = part,
                        .ringDelay = -1.0f}});
    panel.makeCopies();
    // Only the towel comes unasked; the switch and the slice are brought by junk.onLanded, after
    // the broken or dirty one is in the dustbin.
    panel.bring(kTowel, 0.5f);

    panel.onPick = [this](int t) {
        if (t == kSwitch) switchGhost->setVisible(true);
        if (t == kBread) breadGhost->setVisible(true);
    };
    // placed() answers true for the switch and the slice, fitted or not, so only the towel goes on
    // to rub.
    panel.onDrag = [this](int t, const common::Finger&) {
        if (!placed(t)) panel.tools.rubSpots(t);
    };
    panel.onClean = [this](int, vel::Sprite*) { level_.dustPuff.stop(); };
    panel.onRelease = [this](int t) {
        if (t == kSwitch) switchGhost->setVisible(false);
        if (t == kBread) breadGhost->setVisible(false);
    };
    panel.afterExit = [this](int) {
        // The towel is back: the dustbin comes for the broken switch.
        level_.dustbin->runAction(act::moveTo(0.5f, common::designPoint(view::kDustbinRest)));
        level_.frame.rings.showAt(1, brokenSwitch->getPosition(), kRingDelay);
        common::markTakeable(brokenSwitch);
    };
}

void ToasterClose::setUpJunk(vel::Node* popup) {
    // Both copies land where the room's last piece of litter landed.
    const vel::Vec2 landing = level_.lastJunkLanding();
    level_.switchCopy->setPosition(landing);
    level_.breadCopy->setPosition(landing);
    // The order of the items gives the k of the callbacks: 1 is the broken switch, 2 the dirty
    // slice. Both use ring 1, as their turns never overlap.
    junk.setup(level_.frame,
               {.dustbin = level_.dustbin,
                .items = {brokenSwitch, dirtyBread},
                .copies = {level_.switchCopy, level_.breadCopy},
                .space = popup,
                .rings = {1, 1},
                .ringsNeedTakeable = true,
                .holdOffset = {0, 35},
                .fingerFloor = kFloor,
                .heldZ = 3,
                .leave = {.delay = 0.5f, .sound = common::asset::kPanelExit, .seconds = 0.5f}});
    junk.onPick = [this](int k) {
        // The slice sits at z 1 behind the toaster's front at z 3; at 5 it is drawn before the
        // front while carried. The switch is at 3 already.
        if (k == 2) dirtyBread->setLocalZOrder(5);
    };
    junk.onDrop = [this](int k) {
        (k == 1 ? brokenSwitch : dirtyBread)->setOpacity(common::kCleaned);
    };
    junk.onLanded = [this](int k) {
        if (k == 1) {
            level_.Random_Vocal();
            panel.bring(kSwitch);
            return;
        }
        level_.breadCopy->runAction(act::sequence(act::delay(1.0f), act::hide()));
        panel.bring(kBread);
    };
}

// Tries to fit the dragged switch or slice. True means the move needs no rubbing, not that the
// part was fitted; the towel gets false.
bool ToasterClose::placed(int t) {
    if (t == kTowel) return false;
    vel::Sprite* ghost = t == kSwitch ? switchGhost : breadGhost;
    if (!level_.frame.hitNode->getBoundingBox().intersectsRect(ghost->getBoundingBox()))
        return true;
    panel.fitted(t);
    becomePart(ghost);
    level_.frame.burstAt(level_.frame.levelPoint(ghost));
    if (t == kSwitch) {
        level_.Random_Vocal();
        vel::Sprite* hand = level_.hintHand;
        hand->setPosition(common::designPoint(kHandAtSwitch));
        hand->runAction(act::sequence(act::delay(0.7f), act::show()));
        return true;
    }
    vel::Sprite* hint = level_.dragHint;
    hint->setVisible(true);
    // Slides down 150 in 1 s and jumps back 150 in 0.1 s, so each round ends where it began and
    // the hint does not drift.
    hint->runAction(act::repeatForever(
        act::sequence(act::moveBy(1.0f, {0, -150}), act::moveBy(0.1f, {0, 150}))));
    return true;
}

// Timeline: the switch is down at 0.5 s, the slice rises until 1.5 s, and then it may be taken to
// the dustbin.
void ToasterClose::pressed() {
    level_.hintHand->setVisible(false);
    // A used switch no longer answers switchPress, so a second tap cannot start the sequence
    // again.
    common::markUsed(switchGhost);
    switchGhost->runAction(act::sequence(
        act::moveTo(0.5f, common::designPoint(kSwitchDown)), act::call([this] {
            fx::play(kToastSound);
            dirtyBread->runAction(
                act::easeElasticInOut(act::moveTo(1.0f, common::designPoint(kBreadUp)), 0.3f));
        }),
        act::delay(1.0f), act::call([this] {
            // The 1 s delay before this equals the slice's rise, so the ring is placed where the
            // slice has come to rest.
            common::markTakeable(dirtyBread);
            level_.frame.rings.showAt(1, level_.frame.levelPoint(dirtyBread), kRingDelay);
        })));
}

bool ToasterClose::Swipe::began(const common::Finger& finger) {
    ToasterClose& o = owner_;
    vel::Sprite* bread = o.breadGhost;
    // Null before the nodes are built; not takeable until the slice is fitted, nor again once
    // swiped() has marked it used.
    if (!bread || !common::isTakeable(bread)) return false;
    if (!bread->getBoundingBox().containsPoint(finger.at(o.layer()))) return false;
    fx::play(common::asset::kTapSound);
    o.level_.dragHint->setVisible(false);
    drag_.take();
    common::markInHand(bread, true);
    return true;
}

void ToasterClose::Swipe::ended(const common::Finger& finger) {
    ToasterClose& o = owner_;
    // The end point as the finger left it, without the floor.
    if (isSwipe(o.start_, finger.raw(&o.level_))) {
        drag_.settle();
        common::markInHand(o.breadGhost, false);
        o.swiped();
        return;
    }
    // Too short or not downwards: the drag is not settled, so the slice stays in hand and the next
    // touch can finish the swipe.
    o.level_.dragHint->setVisible(true);
}

void ToasterClose::swiped() {
    // A retry that began beside the slice never hid the hint that the short swipe brought back.
    level_.dragHint->setVisible(false);
    fx::play(kToastSound);
    // Ends the slice's turn, so it cannot be swiped again while the switch rises and the close-up
    // closes.
    common::markUsed(breadGhost);
    const vel::Vec2 at = breadGhost->getPosition();
    breadGhost->runAction(act::moveTo(0.5f, at - vel::Vec2{0, 100}));
    level_.toaster->setTexture("KClean_Toaster_2.png");
    // The switch takes 0.5 s to rise and waits 0.5 s. The slice has then sunk from y 463 to 363,
    // and the burst appears at that resting place.
    switchGhost->runAction(act::sequence(
        act::moveTo(0.5f, common::designPoint(kSwitchUp)), act::delay(0.5f), act::call([this] {
            level_.frame.burstAt(level_.frame.levelPoint(breadGhost));
            level_.Random_Vocal();
            close();
        })));
}

void ToasterClose::handOver() {
    applianceDone(level_, level_.toaster, {level_.toaster});
    level_.showHint(level_.oven->getPosition() + vel::Vec2{10, -40});
    // This mark is what the oven's tap in the room waits for; without it the hint would point at
    // an oven that does not answer.
    common::markTakeable(level_.oven);
}

}  // namespace kitchen
