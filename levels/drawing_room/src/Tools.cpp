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

namespace {

constexpr const char* kRub = common::asset::kWebClean;

}  // namespace

void DrawingRoomView::setUpTools() {
    tray.setup({&frame});
    const float floor = kFingerFloor;

    // Each row: picture, rest place, finger floor, hit offset and tool offset from the touch, the
    // rub step, the rings' delay at the pick, the rub sound's throttle and sound.
    view::ToolRow towel{common::asset::kTowel, {261, 177}, floor, {0, 0}, {0, 0}, 4, 0.2f};
    towel.throttle = &rubSound;
    towel.rubSound = kRub;
    towel.dust = &dustPuff;
    towel.exitToX = -500.0f;
    tray.add(towel, {towelDirts.begin(), towelDirts.end()});

    view::ToolRow spray{"NewTool_Spray_1.png", {317, 209}, floor, {-60, 80}, {0, 0}, 4, 0.2f};
    spray.heldFrames = {"NewTool_Spray_1.png", "NewTool_Spray_2.png"};
    spray.frameSeconds = 0.3f;
    spray.loop = "HV_spray.mp3";
    spray.silences = true;
    tray.add(spray, {sprayDirts.begin(), sprayDirts.end()});

    view::ToolRow brush{"NewTool_Brush.png", {295, 187}, floor, {-60, 80}, {-30, 50}, 4, 0.2f};
    brush.throttle = &rubSound;
    brush.rubSound = kRub;
    brush.dust = &dustPuff;
    tray.add(brush, {brushDirts.begin(), brushDirts.end()});

    // The floor dirt: one off its opacity a rub; the remover's frames stop when it is clean.
    view::ToolRow remover{
        "NewTool_FloorDirtRemover.png", {299, 270}, floor, {0, -150}, {0, 0}, 1, 0.2f};
    remover.throttle = &rubSound;
    remover.rubSound = kRub;
    remover.heldFrames = {"NewTool_FloorDirtRemover_1.png", "NewTool_FloorDirtRemover_2.png"};
    remover.frameSeconds = 0.3f;
    remover.dust = &dustPuff;
    remover.stopsAtClean = true;
    tray.add(remover, {floorDirt});

    // The spray's mist stands at the nozzle, in the spray's own coordinates.
    sprayEffect = common::addStoppedSystem(tray.tool(kSpray), "spraying.plist", {11, 195}, -1,
                                           {CustomScaleX, common::winScaleY()});
    tray.row(kSpray).effect = sprayEffect;
    // The dust follows the hit node while a dusty tool is dragged; the rub itself goes on.
    tray.ownDrag = [this](int t, const common::Finger&) {
        if (tray.row(t).dust) frame.dust->setPosition(frame.hitNode->getPosition());
        return false;
    };
    tray.advanceOnExit();
}
