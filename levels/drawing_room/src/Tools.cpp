// The drawing room's tool tray (stage 1): the tools table (picture, rest place, offsets, targets,
// step, throttles, what each does while held and at its end). Every tool drags under the level's
// finger floor; the towel, the brush and the floor dirt remover raise dust where the hit node
// rubs, the spray mists and hisses while held.
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "drawing_room/DrawingRoomView.hpp"
#include "shell/Globals.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "view_frame/SharedTools.hpp"

void DrawingRoomView::setUpTools() {
    tray.setup({.frame = &frame});
    const float floor = kFingerFloor;

    tray.add({.picture = common::asset::kTowel,
              .rest = {261, 177},
              .spec = view::toolSpec({.fingerFloor = floor,
                                      .rub = view::rubRule(4),
                                      .everySpot = true,
                                      .rubSound = common::asset::kWebClean,
                                      .throttle = &rubSound,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false}),
              .exitToX = -500.0f,
              .dust = &dustPuff},
             {towelDirts.begin(), towelDirts.end()});
    tray.add(view::spray({.rest = {317, 209},
                          .spec = view::toolSpec({.grip = {.hitOffset = {-60, 80}},
                                                  .fingerFloor = floor,
                                                  .rub = view::rubRule(4)})},
                         0.3f),
             {sprayDirts.begin(), sprayDirts.end()});
    tray.add({.picture = common::asset::kBrushTool,
              .rest = {295, 187},
              .spec = view::toolSpec({.grip = {.toolOffset = {-30, 50}, .hitOffset = {-30, 30}},
                                      .fingerFloor = floor,
                                      .rub = view::rubRule(4),
                                      .everySpot = true,
                                      .rubSound = common::asset::kWebClean,
                                      .throttle = &rubSound,
                                      .doneBeforeClean = false,
                                      .silencesAtEnd = false}),
              .dust = &dustPuff},
             {brushDirts.begin(), brushDirts.end()});
    // The floor dirt: one off its opacity a rub; the remover's frames stop when it is clean.
    tray.add(view::floorRemover({.rest = {299, 270},
                                 .spec = view::toolSpec({.grip = {.hitOffset = {0, -150}},
                                                         .fingerFloor = floor,
                                                         .rub = view::rubRule(1),
                                                         .rubSound = common::asset::kWebClean,
                                                         .throttle = &rubSound}),
                                 .dust = &dustPuff}),
             {floorDirt});

    // The spray's mist stands at the nozzle, in the spray's own coordinates.
    sprayEffect = common::addStoppedSystem(tray.tool(kSpray), common::asset::kSprayMist, {11, 195},
                                           -1, {CustomScaleX, common::winScaleY()});
    tray.row(kSpray).effect = sprayEffect;
    // The dust follows the hit node while a dusty tool is dragged; the rub itself goes on.
    tray.onDrag = [this](int t, const common::Finger&) {
        if (tray.row(t).dust) frame.dust->setPosition(frame.hitNode->getPosition());
        tray.tools.rubSpots(t);
    };
    tray.advanceOnExit();
}
