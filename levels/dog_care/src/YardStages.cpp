// The yard's stages: the stage switch's blocks, the tray (stage kYardScooping: the scoop that
// carries the poop piles to the trolley; stage kYardTools after the dustbin: the liquid cleaner,
// the floor tool, the spray and the towel), the dustbin trip (stage kYardDustbin), and the two
// taps that push the dog house and the dog's bath, each with the steps that follow its return.
#include "DogCare.hpp"
#include "DogCleaning.hpp"
#include "DogHouseClean.hpp"
#include "Yard.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rub.hpp"
#include "dog_care/DogCleanPlayArea.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/SharedTools.hpp"

using namespace dog_care;

namespace act = vel::act;

namespace {

constexpr float kNextToolAfter = 1.0f;  // every tool's exit brings the next one a second later
constexpr vel::Vec2 kPuffFromFinger{0.0f, -100.0f};  // the floor tool's dust, under the finger

// The rub of the liquid cleaner and the floor tool: 3 a move, every dust under the hit node.
common::RubToolSpec dustRub(vel::Vec2 hitOffset, common::Throttle& webClean) {
    return {.grip = {.hitOffset = hitOffset},
            .rub = view::rubRule(3),
            .everySpot = true,
            .rubSound = common::asset::kWebClean,
            .throttle = &webClean,
            .doneBeforeClean = false,
            .silencesAtEnd = false};
}

}  // namespace

void DogCleanPlayArea::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kYardScooping, [this] {
        tray.enter(kScoop);
        scoopTrip.enter();
    });
    s.on(kYardTools, [this] { tray.enter(toolIndex()); });
    s.on(kYardDustbin, [this] { bin.enter([this] { bin.armAll(0.1f); }); });
    // The taps' stages come in without a sound.
    s.on(
        kYardDogHouse,
        [this] {
            hintHand->setVisible(true);
            common::markTakeable(dogHouse);
        },
        nullptr);
    s.on(
        kYardDog,
        [this] {
            hintHand->setPosition(common::designPoint(kHandAtDog));
            hintHand->setVisible(true);
            common::markTakeable(dog.body);
        },
        nullptr);
}

// ---- stage kYardDustbin: the junk into the dustbin ---------------------------------------------

void DogCleanPlayArea::setUpBin() {
    bin.setup(frame, {.dustbin = dustbin,
                      .rest = kBinAt,
                      .waitOffset = kBinWaits - kBinAt,
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()},
                      .fingerFloor = kFingerFloor,
                      .heldZ = 30,
                      .arrowAt = kBinMark,
                      .missZ = 0});
    bin.onDrop = [this](int) { dustbin->runAction(view::squash(0.15f)); };
    // Once the bin has gone, the tray's next tool (the liquid cleaner) a second later.
    bin.onGone = [this] { frame.stages.nextStageAndTool(1.0f); };
}

// ---- the tray: the scoop, then after the dustbin the liquid cleaner, the floor tool, the spray,
// the towel
// --

void DogCleanPlayArea::setUpTools() {
    tray.setup({.frame = &frame, .waitOffset = {1000.0f, 0.0f}, .pulseLow = 1.1f});
    // Its hit node 80 under the finger; its task is its trip (its rings are the trip's).
    tray.add({.picture = kScoopPicture,
              .rest = {855, 235},
              .spec = view::toolSpec({.grip = {.hitOffset = {0, -80}}}),
              .ringDelay = -1.0f,
              .exit = {.delay = 0.0f, .sound = common::asset::kPanelExit, .seconds = 0.5f},
              .exitBy = {-800.0f, 0.0f},
              .task = &scoopTrip},
             {});
    common::RubToolSpec liquid = dustRub({0, -85}, webClean);
    liquid.heldFrames = {"DogPlayArea_Liq_Clean_Tool_1.png", "DogPlayArea_Liq_Clean_Tool_2.png"};
    liquid.frameSeconds = 0.2f;
    liquid.restPicture = "DogPlayArea_Liq_Clean_Tool.png";
    tray.add({.picture = "DogPlayArea_Liq_Clean_Tool.png",
              .rest = {917, 218},
              .spec = view::toolSpec(liquid),
              .ringDelay = 0.1f},
             {liquidDusts.begin(), liquidDusts.end()});
    tray.add({.picture = kFloorTool,
              .rest = {925, 228},
              .spec = view::toolSpec(dustRub({0, -50}, webClean)),
              .ringDelay = 0.1f,
              .wobbles = true,
              .wobbleDegrees = 5.0f},
             {floorDusts.begin(), floorDusts.end()});
    std::vector<vel::Sprite*> foam(bubbles.begin(), bubbles.end());
    // The spray shows the bubbles that are still hidden, the towel wipes those that show: each
    // counts all 31.
    tray.add(view::spray({.rest = {854, 239},
                          .spec = view::toolSpec({.grip = {.hitOffset = {-80, 90}}, .shows = true}),
                          .ringDelay = -1.0f}),
             foam);
    tray.add({.picture = common::asset::kTowel,
              .rest = {884, 226},
              .spec = view::toolSpec({.wipes = true,
                                      .everySpot = true,
                                      .rubSound = common::asset::kWebClean,
                                      .throttle = &webClean,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = true}),
              .ringDelay = -1.0f},
             foam);

    // The mist stands at the spray's nozzle, in the spray's own coordinates.
    sprayMist = common::addStoppedSystem(tray.tool(kSpray), common::asset::kSprayMist, {11, 195},
                                         -1, {1.0f, 1.0f});
    tray.row(kSpray).effect = sprayMist;

    tray.onPick = [this](int t) { toolPicked(t); };
    tray.onRub = [this](int t, vel::Sprite*) { toolRubbed(t); };
    tray.beforeExit = [this](int t) {
        // An animated tool keeps the frame it shows.
        vel::Sprite* tool = tray.tool(t);
        tool->stopAllActions();
        tool->setRotation(0.0f);
        if (t == kTowel) houseDirt->setOpacity(0);
        if (t == kSpray || t == kTowel) frame.burstAt(dogHouse->getPosition());
    };
    // The scoop's trip moves the stage on itself (at its last landing).
    tray.afterExit = [this](int t) {
        if (t == kScoop) return;
        if (t < kYardToolCount) {
            frame.stages.nextTool(kNextToolAfter);
        } else {
            frame.stages.nextStage(kNextToolAfter);
        }
    };
}

void DogCleanPlayArea::toolPicked(int t) {
    if (t == kSpray || t == kTowel) {
        frame.rings.showAt(1, common::designPoint(kHouseRingAt), 0.0f);
    }
}

void DogCleanPlayArea::toolRubbed(int t) {
    switch (t) {
        case kYardFloorTool:
            dustPuff.puffAt(touches.point() + kPuffFromFinger);
            break;
        case kSpray:
            frame.rings.hideAll();
            break;
        case kTowel:
            frame.rings.hideAll();
            common::addOpacity(houseDirt, -8);
            break;
        default:
            break;
    }
}

// ---- the scoop: five poop piles into the trolley -----------------------------------------------

void DogCleanPlayArea::setUpScoop() {
    vel::Sprite* scoop = tray.tool(kScoop);
    scoopLoad = addScoopLoad(scoop);
    scoopTrip.setup(frame, tray, kScoop,
                    {.targets = {poopPiles.begin(), poopPiles.end()},
                     .copies = {trolleyLoads.begin(), trolleyLoads.end()},
                     .copyEffects = {loadParticles.begin(), loadParticles.end()},
                     .cart = trolley,
                     .cartRest = kTrolleyAt,
                     .cartEntry = {.ease = view::Entry::Ease::None, .seconds = 0.5f},
                     .cartLeave = {1.0f, common::asset::kPanelExit, 0.5f},
                     .cartAwayBy = {-1500.0f, 0.0f},
                     .load = scoopLoad,
                     .arrowAt = kTrolleyMark,
                     .dropAt = kScoopDropAt});
    // The last load in: the dustbin a second later (the trolley leaves meanwhile).
    scoopTrip.onAllIn = [this] { frame.stages.nextStage(1.0f); };
}

// ---- stages kYardDogHouse and kYardDog: the taps that push the two scenes ----------------------

void DogCleanPlayArea::setUpTaps() {
    houseTap.setup({.nodes = {dogHouse}, .needs = common::pick::kTakeable});
    houseTap.onTap = [this](int) { openDogHouse(); };
    dogTap.setup({.nodes = {dog.body}, .needs = common::pick::kTakeable});
    dogTap.onTap = [this](int) { openBath(); };
}

// The house's and the bath's steps after the push wait, with the yard, until they pop.
void DogCleanPlayArea::openDogHouse() {
    common::markUsed(dogHouse);
    hintHand->setVisible(false);
    dogHouse->runAction(
        act::sequence(act::delay(0.3f), act::call([this] {
                          if (pushSubScene(DogHouseClean::createScene(), "the dog house")) ++pushes;
                      }),
                      act::delay(0.2f), act::call([this] {
                          frame.burstAt(dogHouse->getPosition());
                          Random_Vocal();
                      }),
                      act::delay(0.5f), act::call([this] { frame.stages.nextStage(); })));
}

void DogCleanPlayArea::openBath() {
    common::markUsed(dog.body);
    hintHand->setVisible(false);
    dog.body->runAction(
        act::sequence(act::delay(0.3f), act::call([this] {
                          if (pushSubScene(DogCleaning::createScene(), "the dog's bath")) ++pushes;
                      }),
                      act::delay(0.2f), act::call([this] {
                          for (vel::Sprite* dirt : dog.shampooDirts) dirt->setOpacity(0);
                          for (vel::Sprite* dirt : dog.soapDirts) dirt->setOpacity(0);
                          frame.burstAt(dog.body->getPosition());
                      }),
                      act::delay(1.0f), act::call([this] {
                          const vel::Size win = layout::winSize();
                          Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
                          Random_Vocal();
                      })));
}
