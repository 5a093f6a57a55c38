// The toy room's first two floor tasks: the toys into the toy box (stage 0) and the floor toys
// onto their ghosts on the shelf (stage 1), the helicopter flying with its sound while it is held.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/LoopedSounds.hpp"
#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Sprite.hpp"

using toy_room::kHelicopter;
using toy_room::kShelfToyCount;

namespace act = vel::act;

namespace {

// Every floor task keeps the finger at or above this y; the toys ride this far above it.
constexpr float kFloor = 150.0f;
constexpr vel::Vec2 kLift{0, 40};
constexpr const char* kHelicopterSound = "HelicopterSound.mp3";
constexpr const char* kHelicopterPicture = "Toy_Floor_Toy_4.png";

vel::Vec2 floorToyHome(int k) {
    return common::designPoint(toy_room::kFloorToyHomes[static_cast<std::size_t>(k - 1)]);
}

}  // namespace

// ---- stage 0: the toys into the toy box --------------------------------------------------------

void ToyRoomView::setUpToyBox() {
    toyBoxTrip.setup(frame, {.dustbin = toyBox,
                             .rest = toy_room::kToyBoxRest,
                             .waitOffset = {-1500, 0},
                             .items = {boxItems.begin(), boxItems.end()},
                             .copies = {boxItemsInBox.begin(), boxItemsInBox.end()},
                             .holdOffset = kLift,
                             .fingerFloor = kFloor,
                             .heldZ = 10,
                             .entry = {.ease = view::Entry::Ease::BackInOut},
                             .pickSound = toy_room::kToySound,
                             .arrowAt = toy_room::kArrowOverToyBox});
    toyBoxTrip.onAllIn = [this] {
        // The arrow waits over the popup bin's place for the close-ups.
        frame.arrow->setPosition(common::designPoint(toy_room::kArrowOverBin));
        frame.stages.nextStage(1.0f);
    };
    // The floor toys come alive once the box is out.
    toyBoxTrip.onGone = [this] {
        for (vel::Sprite* toy : floorToys) common::markTakeable(toy);
    };
}

// ---- stage 1: the floor toys onto the shelf ----------------------------------------------------

void ToyRoomView::setUpShelf() {
    shelf.setup({.things = {floorToys.begin(), floorToys.end()},
                 .ghosts = {shelfGhosts.begin(), shelfGhosts.end()},
                 .lift = kLift,
                 .fingerFloor = kFloor,
                 .heldZ = 10,
                 .homeZ = 0});
    shelf.onPick = [this](int k) { shelfPicked(k); };
    shelf.onPlaced = [this](int k) { shelfPlaced(k); };
    shelf.onHome = [this](int k) { shelfHome(k); };
}

// What each floor toy does while it waits: a hop, a swell, a rock on its base, or nothing.
void ToyRoomView::startIdle(int k) {
    vel::Sprite* toy = floorToys[static_cast<std::size_t>(k - 1)];
    switch (k) {
        case 1:
            toy->runAction(act::repeatForever(
                act::sequence(act::jumpBy(1.0f, {0, 0}, 10.0f, 2), act::delay(3.0f))));
            break;
        case 2:
            toy->runAction(act::repeatForever(act::sequence(
                act::delay(1.0f), act::scaleTo(0.3f, 1.05f), act::scaleTo(0.2f, 1.0f),
                act::scaleTo(0.3f, 1.05f), act::scaleTo(0.2f, 1.0f), act::delay(3.0f))));
            break;
        case 3:
            toy->runAction(act::repeatForever(
                act::sequence(act::rotateBy(5.0f, -20.0f), act::rotateBy(5.0f, 20.0f),
                              act::rotateBy(5.0f, -20.0f), act::rotateBy(5.0f, 20.0f))));
            break;
        default:
            break;
    }
}

void ToyRoomView::shelfRingsBack() {
    for (int j = 1; j <= kShelfToyCount; ++j) {
        if (!floorToys[static_cast<std::size_t>(j - 1)]->isVisible()) continue;
        frame.rings.showAt(j, floorToyHome(j), toy_room::kRingDelay);
    }
}

void ToyRoomView::shelfPicked(int k) {
    vel::Sprite* toy = floorToys[static_cast<std::size_t>(k - 1)];
    frame.rings.hideAll();
    // Its idle action ends where it stands now, at its own scale and upright.
    toy->stopAllActions();
    common::setUniformScale(toy);
    toy->setRotation(0.0f);
    if (k != kHelicopter) return;
    helicopterLoop = common::playLoop(this, kHelicopterSound);
    common::startToolFrames(toy, {"Toy_Floor_Toy_4_1.png", "Toy_Floor_Toy_4_2.png"}, 0.1f);
}

// The helicopter's sound ends, and every other effect with it.
void ToyRoomView::silenceHelicopter() {
    if (helicopterLoop != 0) common::stopLoop(this, helicopterLoop);
    helicopterLoop = 0;
    vel::Audio::instance().stopAllEffects();
}

void ToyRoomView::shelfPlaced(int k) {
    vel::Sprite* toy = floorToys[static_cast<std::size_t>(k - 1)];
    vel::Sprite* ghost = shelfGhosts[static_cast<std::size_t>(k - 1)];
    fx::play(common::asset::kDustbinDrop);
    common::park(toy);
    toy->setVisible(false);
    shelfRingsBack();
    if (k == kHelicopter) silenceHelicopter();
    toy_room::placeOnGhost(ghost);
    frame.burstAt(ghost->getPosition());
    if (shelf.placed() < kShelfToyCount) return;
    Random_Vocal();
    frame.stages.nextStage(1.0f);
}

// Released short of its ghost: back at its place at once (wherever its idle action had taken it),
// idle again; the helicopter silent and still.
void ToyRoomView::shelfHome(int k) {
    vel::Sprite* toy = floorToys[static_cast<std::size_t>(k - 1)];
    toy->setPosition(floorToyHome(k));
    if (k == kHelicopter) {
        silenceHelicopter();
        common::stopToolFrames(toy, kHelicopterPicture);
    } else {
        startIdle(k);
    }
    shelfRingsBack();
}
