// The garden's tool tray: the tools table (picture, rest place, grip, targets, rub rule, sound,
// wobble, dust and exit of each), what each tool's exit brings next, and the towel's, which ends
// the level. The scoop's trip is set up in Scoop.cpp, the mower's cut is in Mower.cpp.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "garden/GardenView.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;

namespace {

// The mower's turn while held, by its action tag (stopped at the release, the pulse kept).
constexpr int kMowerTurnTag = 1501;

// A tool that leaves at once when its work is done (the praise has already played).
constexpr view::Leave kLeavesAtOnce{0.0f, common::asset::kPanelExit, 0.5f};

// The rub tools' spec: every target under the hit node takes 3 a move, "Web_Clean.mp3" through
// the background's throttle.
common::RubToolSpec rubSpec(common::ToolGrip grip, common::Throttle& sound) {
    return view::toolSpec({.grip = grip,
                           .rub = view::rubRule(3),
                           .everySpot = true,
                           .rubSound = common::asset::kWebClean,
                           .throttle = &sound,
                           .doneBeforeClean = false,
                           .silencesAtEnd = false});
}

// The rub tools rock 5 degrees each way while held and leave to x -500.
view::ToolRow rubRow(const char* picture, vel::Vec2 rest, common::RubToolSpec spec,
                     view::DustPuff* dust, vel::Vec2 dustOffset) {
    return {.picture = picture,
            .rest = rest,
            .spec = std::move(spec),
            .exitToX = -500.0f,
            .wobbles = true,
            .dust = dust,
            .wobbleDegrees = 5.0f,
            .dustOffset = dustOffset};
}

}  // namespace

void GardenView::setUpTools() {
    tray.setup({.frame = &frame, .waitOffset = {1000.0f, 0.0f}, .pulseLow = 1.1f});
    // The scoop's trip is its own (its rings too); the mower's moves cut, in place of a rub.
    tray.add(
        {.picture = "GardenView_Supdi.png",
         .rest = {713, 160},
         .spec = view::toolSpec(
             {.grip = {.hitOffset = {0, -70}}, .doneBeforeClean = false, .silencesAtEnd = false}),
         .ringDelay = -1.0f,
         .exit = kLeavesAtOnce,
         .exitToX = -500.0f,
         .task = &scoop},
        {});
    tray.add(
        {.picture = garden::kMowerPicture,
         .rest = {928, 317},
         .spec = view::toolSpec(
             {.grip = {.hitOffset = {-30, 0}}, .doneBeforeClean = false, .silencesAtEnd = false}),
         .exit = kLeavesAtOnce,
         .exitToX = -500.0f},
        {grassTufts.begin(), grassTufts.end()});
    tray.add(rubRow(common::asset::kSpiderRemover, {902, 319},
                    rubSpec({.toolOffset = {-30, 50}}, webClean), &dustPuff, {30, -20}),
             {cobwebs.begin(), cobwebs.end()});
    tray.add(rubRow("GardenView_FloorDirt_Tool.png", {920, 336},
                    rubSpec({.hitOffset = {0, -50}}, webClean), &dustPuff, {0, -100}),
             {floorDirts.begin(), floorDirts.end()});
    view::ToolRow towel =
        rubRow(common::asset::kTowel, {921, 315}, rubSpec({}, webClean), &dustPuff, {0, 0});
    towel.wobblesWhenPutBack = true;
    tray.add(towel, {towelDirts.begin(), towelDirts.end()});

    tray.onPick = [this](int t) {
        if (t != kMower) return;
        vel::ActionPtr turn = act::rotateBy(0.3f, -90.0f);
        turn->setTag(kMowerTurnTag);
        tray.tool(kMower)->runAction(std::move(turn));
    };
    tray.onDrag = [this](int t, const common::Finger&) {
        if (t == kMower) {
            mowerMoved();
        } else {
            tray.tools.rubSpots(t);
        }
    };
    tray.onRelease = [this](int t) {
        if (t != kMower) return;
        vel::Sprite* mower = tray.tool(kMower);
        mower->stopActionByTag(kMowerTurnTag);
        mower->setRotation(0.0f);
    };
    tray.afterExit = [this](int t) { toolGone(t); };
}

void GardenView::toolGone(int t) {
    switch (t) {
        case kMower:
            frame.stages.nextStage(1.0f);  // the first dustbin
            return;
        case kSpiderRemover:
        case kFloorTool:
            frame.stages.nextTool(1.0f);
            return;
        case kTowel: {
            const vel::Size win = layout::winSize();
            Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
            Random_Vocal();
            return;
        }
        default:
            return;  // the scoop's exit brings nothing: its last load did
    }
}
