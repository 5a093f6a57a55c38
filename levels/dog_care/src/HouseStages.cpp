// The dog house's stages: the stage switch's blocks, the tray (stage kHouseScooping: the scoop that
// carries the poop piles to the trolley; stage kHouseTools after the dustbin: the water machine
// that sucks up one spot a move, the spider remover, the wall brush (its canvas in HouseWall.cpp)
// and the floor tool) and the dustbin trip (stage kHouseDustbin). The decorations (stage
// kHouseDecorations) are in HouseWall.cpp.
#include "DogCare.hpp"
#include "House.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "common/Rub.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using namespace dog_care;

namespace {

constexpr const char* kWaterMachine1 = "NewTool_WaterMachine_1.png";
constexpr vel::Vec2 kPuffFromFinger{0.0f, -100.0f};  // the floor tool's dust, under the finger
// The water machine, the spider remover and the floor tool take 5 off a target a rub.
constexpr common::RubRule kRub = view::rubRule(5);

// When each tool's exit brings the next one in (the scoop's trip moves the stage on itself, the
// floor tool's exit brings the decorations).
constexpr float kNextAfter[kHouseToolCount] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f};

common::RubToolSpec rubbing(common::ToolGrip grip, common::Throttle& webClean) {
    return {.grip = grip,
            .rub = kRub,
            .everySpot = true,
            .rubSound = common::asset::kWebClean,
            .throttle = &webClean,
            .doneBeforeClean = false,
            .silencesAtEnd = false};
}

}  // namespace

void DogHouseClean::setUpStages() {
    view::StageSwitch& s = frame.stages;
    s.on(kHouseScooping, [this] {
        tray.enter(kHouseScoop);
        scoopTrip.enter();
    });
    s.on(kHouseTools, [this] { tray.enter(toolIndex()); });
    s.on(kHouseDustbin, [this] { bin.enter([this] { bin.armAll(0.1f); }); });
    s.on(kHouseDecorations, [this] { decorating.rise(); });
}

// ---- stage kHouseDustbin: the junk into the dustbin --------------------------------------------

void DogHouseClean::setUpBin() {
    bin.setup(frame, {.dustbin = dustbin,
                      .rest = kHouseBinAt,
                      .waitOffset = kHouseBinWaits - kHouseBinAt,
                      .items = {junk.begin(), junk.end()},
                      .copies = {binCopies.begin(), binCopies.end()},
                      .fingerFloor = kFingerFloor,
                      .heldZ = 30,
                      .arrowAt = kHouseBinMark,
                      .missZ = 0});
    bin.onDrop = [this](int) { dustbin->runAction(view::squash(0.15f)); };
    // Once the bin has gone, the tray's next tool (the water machine) a second later.
    bin.onGone = [this] { frame.stages.nextStageAndTool(1.0f); };
}

// ---- stage kHouseTools: the scoop, the water machine, the spider remover, the wall brush and the
// floor tool

void DogHouseClean::setUpTools() {
    tray.setup({.frame = &frame, .waitOffset = {1500.0f, 0.0f}, .pulseLow = 1.1f});
    // Its hit node 50 under the finger; its task is its trip (its rings are the trip's).
    tray.add({.picture = kScoopPicture,
              .rest = {923, 143},
              .spec = view::toolSpec({.grip = {.hitOffset = {0, -50}}}),
              .ringDelay = -1.0f,
              .exit = {.delay = 0.0f, .sound = common::asset::kPanelExit, .seconds = 0.5f},
              .exitBy = {-800.0f, 0.0f},
              .task = &scoopTrip},
             {});
    // One spot a move; the last spot's burst is heard after the machine's loop stops.
    tray.add({.picture = kWaterMachine1,
              .rest = {172, 107},
              .spec = view::toolSpec({.grip = {.hitOffset = {0, -50}},
                                      .rub = kRub,
                                      .everySpot = false,
                                      .heldFrames = {kWaterMachine1, "NewTool_WaterMachine_2.png"},
                                      .frameSeconds = 0.3f,
                                      .restPicture = kWaterMachine1,
                                      .loop = "wacumeClenerSound.mp3",
                                      .doneBeforeClean = true,
                                      .silencesAtEnd = true}),
              .exitToX = -500.0f},
             {vacuumSpots.begin(), vacuumSpots.end()});
    // Drawn at the finger moved by (-30, +50), its hit node with it.
    tray.add({.picture = common::asset::kSpiderRemover,
              .rest = {759, 287},
              .spec = view::toolSpec(rubbing({.toolOffset = {-30, 50}}, webClean)),
              .exitToX = -500.0f,
              .wobbles = true,
              .wobbleDegrees = 5.0f},
             {cobwebs.begin(), cobwebs.end()});
    // Its rings (at its first pick only) and its task are its own; its hit node stays at 3.
    tray.add({.picture = "DogHouse_Wall_Dirt_Remover.png",
              .rest = {605, 99},
              .spec = view::toolSpec({.doneBeforeClean = false, .silencesAtEnd = true}),
              .ringDelay = -1.0f,
              .hitScale = common::Scale2{3.0f, 3.0f},
              .exitBy = {1500.0f, 0.0f}},
             {});
    tray.add({.picture = kFloorTool,
              .rest = {869, 215},
              .spec = view::toolSpec(rubbing({.hitOffset = {0, -50}}, webClean)),
              .ringDelay = 0.1f,
              .hitScale = std::nullopt,  // as the wall brush left it
              .exitBy = {-1500.0f, 0.0f},
              .wobbles = true,
              .wobbleDegrees = 5.0f},
             {floorDirts.begin(), floorDirts.end()});

    // The machine's water runs while it is over a spot with dirt (tag 1), stopped (tag 0).
    waterSpray = common::addStoppedSystem(tray.tool(kWaterMachine), "WaterMachinePart.plist",
                                          {118, 17}, -1, {1.0f, 1.0f});
    waterSpray->setTag(0);

    tray.onPick = [this](int t) { toolPicked(t); };
    tray.onDrag = [this](int t, const common::Finger& f) { toolMoved(t, f); };
    tray.onRub = [this](int t, vel::Sprite*) {
        if (t == kHouseFloorTool) dustPuff.puffAt(touches.point() + kPuffFromFinger);
    };
    tray.onRelease = [this](int t) { toolReleased(t); };
    // The machine keeps its frames and its water as it leaves; the others stop.
    tray.beforeExit = [this](int t) {
        if (t == kWaterMachine) return;
        tray.tool(t)->stopAllActions();
        tray.tool(t)->setRotation(0.0f);
    };
    tray.afterExit = [this](int t) {
        const float after = kNextAfter[t - 1];
        if (t == kHouseScoop) return;
        if (t < kHouseToolCount) {
            frame.stages.nextTool(after);
        } else {
            frame.stages.nextStage(after);
        }
    };
}

// ---- the scoop: five poop piles into the trolley -----------------------------------------------

void DogHouseClean::setUpScoop() {
    scoopLoad = addScoopLoad(tray.tool(kHouseScoop));
    scoopTrip.setup(frame, tray, kHouseScoop,
                    {.targets = {poopPiles.begin(), poopPiles.end()},
                     .copies = {trolleyLoads.begin(), trolleyLoads.end()},
                     .copyEffects = {loadParticles.begin(), loadParticles.end()},
                     .cart = trolley,
                     .cartRest = kHouseTrolleyAt,
                     .cartEntry = {.ease = view::Entry::Ease::None, .seconds = 0.5f},
                     .cartLeave = {1.0f, common::asset::kPanelExit, 0.5f},
                     .cartAwayBy = {-1500.0f, 0.0f},
                     .load = scoopLoad,
                     .arrowAt = kHouseTrolleyMark,
                     .dropAt = kHouseScoopDropAt});
    // The last load in: the dustbin a second later (the trolley leaves meanwhile).
    scoopTrip.onAllIn = [this] { frame.stages.nextStage(1.0f); };
}

void DogHouseClean::toolPicked(int t) {
    if (t != kWallBrush) return;
    if (!wall.seeded()) {
        for (int k = 1; k <= kWallDirtCount; ++k) {
            frame.rings.showAt(k, wallDirts[static_cast<std::size_t>(k - 1)]->getPosition(), 0.2f);
        }
    }
    visitWallDirt();
    wall.startStroke(touches.point());
}

void DogHouseClean::toolMoved(int t, const common::Finger& finger) {
    switch (t) {
        case kWaterMachine:
            vacuum();
            return;
        case kWallBrush:
            wallBrushMoved(finger);
            return;
        default:
            tray.tools.rubSpots(t);
            return;
    }
}

void DogHouseClean::vacuum() {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    bool over = false;
    for (const vel::Sprite* spot : vacuumSpots) {
        over = over || (common::takesRub(spot, kRub) && spot->getBoundingBox().intersectsRect(hit));
    }
    if (over && waterSpray->getTag() == 0) {
        waterSpray->resetSystem();
        waterSpray->setTag(1);
    } else if (!over && waterSpray->getTag() == 1) {
        waterSpray->stopSystem();
        waterSpray->setTag(0);
    }
    tray.tools.rubSpots(kWaterMachine);
}

void DogHouseClean::toolReleased(int t) {
    if (t == kWaterMachine && waterSpray->getTag() == 1) {
        waterSpray->stopSystem();
        waterSpray->setTag(0);
    }
}
