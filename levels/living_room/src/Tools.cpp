// The living room's tool tray: the tools table (picture, rest place, finger floor, offsets,
// targets, step, rings, throttles, what each does while held and at its end), and the wall
// paint, the last tool, which erases the crack baked into the wall's canvas until 30 checkpoints
// over the crack were taken.
#include <iterator>

#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "living_room/LivingRoomCleanView.hpp"
#include "shell/Globals.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/SharedTools.hpp"

namespace {

// Over the crack; the wall is done when every one of them is taken.
constexpr vel::Vec2 kWallCheckpoints[] = {
    {451, 527}, {501, 527}, {545, 537}, {593, 532}, {451, 509}, {558, 518}, {516, 505}, {603, 509},
    {599, 481}, {597, 453}, {601, 421}, {598, 392}, {603, 365}, {553, 481}, {555, 446}, {550, 410},
    {551, 377}, {454, 482}, {448, 452}, {451, 420}, {453, 389}, {449, 363}, {503, 474}, {493, 449},
    {519, 422}, {495, 398}, {536, 393}, {495, 375}, {485, 430}, {533, 462}};

// The wall's task: a brush in erase blend rubs the canvas away, with its stamps offset by 120 in
// y. The goal is the size of the checkpoint table, 30 here, so a point added to the table raises
// it too.
view::EraseTaskSpec wallSpec() {
    return {.brush = {.picture = common::asset::kBrush,
                      .blend = vel::BlendFunc::erase(),
                      .offset = {0.0f, 120.0f},
                      .minMove = 2.0f,
                      .spacing = 1.0f,
                      .count = common::StampCount::Covering,
                      .from = common::StampFrom::Current},
            .checkpointScale = {3.0f, 1.0f},
            .points = kWallCheckpoints,
            .doneCount = static_cast<int>(std::size(kWallCheckpoints))};
}

}  // namespace

namespace living_room {

// One towel spec serves two trays, the room's and the tea-cup close-up's. The spec holds the
// throttle's address, so the throttle must outlive it; both callers pass the level's rubSound, so
// the two towels share one throttle.
common::RubToolSpec towelSpec(common::Throttle& rubSound) {
    return view::toolSpec({.fingerFloor = 100,
                           .rub = view::rubRule(4),
                           .everySpot = true,
                           .rubSound = common::asset::kTowelRub,
                           .throttle = &rubSound,
                           .doneBeforeClean = false,
                           .silencesAtEnd = false});
}

}  // namespace living_room

// The checkpoints over the wall crack, made with the room's objects.
void LivingRoomCleanView::addWallCheckpoints() {
    // setup() comes first, as it brings the points that addCheckpoints() works from.
    wall.setup(wallSpec());
    wall.addCheckpoints(this);
}

// Fills the room's tray in the order spray, towel, brush, floor remover, spider remover, wall
// paint. The order of the adds numbers the tools, so kSpray and kWallPaint must match it. The dirt
// sprites must exist before this runs, because their pointers are copied into the lists here.
void LivingRoomCleanView::setUpTools() {
    tray.setup({.frame = &frame});
    std::vector<vel::Sprite*> sprays(sprayDirts.begin(), sprayDirts.end());
    std::vector<vel::Sprite*> towels(towelDirts.begin(), towelDirts.end());
    std::vector<vel::Sprite*> brushes(brushDirts.begin(), brushDirts.end());
    std::vector<vel::Sprite*> webs(spiders.begin(), spiders.end());

    tray.add(view::spray({.rest = {611, 177},
                          .spec = view::toolSpec({.grip = {.hitOffset = {-60, 80}},
                                                  .fingerFloor = 50,
                                                  .rub = view::rubRule(4)}),
                          .ringDelay = 0.0f}),
             sprays);
    tray.add({.picture = common::asset::kTowel,
              .rest = {317, 209},
              .spec = living_room::towelSpec(rubSound),
              .exitToX = -500.0f,
              .dust = &dustPuff},
             towels);
    tray.add({.picture = common::asset::kBrushTool,
              .rest = {515, 187},
              .spec = view::toolSpec({.grip = {.toolOffset = {-30, 50}, .hitOffset = {-30, 30}},
                                      .fingerFloor = 100,
                                      .rub = view::rubRule(4),
                                      .everySpot = true,
                                      .rubSound = common::asset::kTowelRub,
                                      .throttle = &rubSound,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false})},
             brushes);
    // The offsets point down here, so the finger floor of 250 is higher than the other tools' 50
    // or 100: with the hit offset of -150, the lowest hit is at y 250 - 150 = 100.
    tray.add(view::floorRemover(
                 {.rest = {350, 250},
                  .spec = view::toolSpec({.grip = {.toolOffset = {0, -100}, .hitOffset = {0, -150}},
                                          .fingerFloor = 250,
                                          .rub = view::rubRule(1),
                                          .rubSound = common::asset::kTowelRub,
                                          .throttle = &rubSound}),
                  .dust = &dustPuff}),
             {floorDirt});
    tray.add(view::spiderRemover({.rest = {295, 187},
                                  .spec = view::toolSpec({.grip = {.toolOffset = {-30, 50}},
                                                          .fingerFloor = 100,
                                                          .rub = view::rubRule(4),
                                                          .rubSound = common::asset::kTowelRub,
                                                          .throttle = &rubSound})}),
             webs);
    // The wall paint's rings and task are its own (the crack's checkpoints).
    tray.add({.picture = "NewTool_Wall_Paint_tool.png",
              .rest = {273, 183},
              .spec = view::toolSpec({.grip = {.toolOffset = {0, 50}, .hitOffset = {0, 70}},
                                      .fingerFloor = 100,
                                      .rub = view::rubRule(4),
                                      .everySpot = true,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false}),
              .ringDelay = -1.0f,
              .hitScale = common::Scale2{5.0f, 1.0f}},
             {});

    // The spray's mist stands at the nozzle, in the spray's own coordinates.
    vel::Sprite* sprayTool = tray.tool(kSpray);
    // The mist is a child of the spray tool, so it moves with it. It is made stopped and then
    // handed to the tool's row as its effect, which needs the spray to be in the tray already.
    sprayEffect = common::addStoppedSystem(sprayTool, common::asset::kSprayMist, {11, 195}, -1,
                                           {CustomScaleX, common::winScaleY()});
    tray.row(kSpray).effect = sprayEffect;

    // The other tools need nothing more at a pick. For the wall paint the canvas is seeded before
    // the stroke starts, or the first stamps would have no crack to erase.
    tray.onPick = [this](int t) {
        if (t != kWallPaint) return;
        visitWallPaint();
        wall.startStroke(touches.point());
    };
    // The wall paint was added with an empty spot list, so its drag works on the canvas; the other
    // tools rub their listed spots.
    tray.onDrag = [this](int t, const common::Finger& f) {
        if (t == kWallPaint) {
            wallPaintMoved(f);
        } else {
            tray.tools.rubSpots(t);
        }
    };
    tray.advanceOnExit();
}

// This runs at every pick of the wall paint, so the seeding must happen once: drawing the crack
// again would bring back the parts already rubbed out.
void LivingRoomCleanView::visitWallPaint() {
    vel::Node* const seeds[] = {wallCrack};
    wall.seedOnce(seeds);
}

void LivingRoomCleanView::wallPaintMoved(const common::Finger& finger) {
    // The hit node's box decides both the sound and the checkpoints. Off the crack no sound is
    // asked for, though the stroke goes on.
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    if (hit.intersectsRect(wallCrack->getBoundingBox())) paintSound.play("SpreadColor.mp3");
    // The stamps follow the finger itself, not the touch raised to the floor.
    wall.strokeTo(finger.raw(), this);
    wall.touch(hit);
    // Asked after each touch, so the move that takes the 30th checkpoint also ends the tool; with
    // 29 taken the stroke just goes on. The task is cleared before the tray hears that the tool is
    // done.
    if (wall.done()) {
        frame.burstAt(wallCrack->getPosition());
        wall.clear();
        tray.done(kWallPaint);
    }
}
