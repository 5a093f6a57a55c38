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
#include "view_frame/Assets.hpp"

namespace {

constexpr const char* kRub = common::asset::kWebClean;

bool raisesDust(int t) {
    return t != DrawingRoomView::kSpray;
}

}  // namespace

void DrawingRoomView::setUpTools() {
    tray.setup({&frame});
    const float floor = kFingerFloor;

    view::TrayTool towel{view::asset::kTowel, {261, 177}, floor, {0, 0}, {0, 0}, 4, 0.2f,
                         &rubSound,           kRub};
    towel.exitToX = -500.0f;
    tray.add(towel, {towelDirts.begin(), towelDirts.end()});

    view::TrayTool spray{"NewTool_Spray_1.png", {317, 209}, floor, {-60, 80}, {0, 0}, 4, 0.2f};
    spray.heldFrames = {"NewTool_Spray_1.png", "NewTool_Spray_2.png"};
    spray.frameSeconds = 0.3f;
    spray.loop = "HV_spray.mp3";
    spray.silences = true;
    tray.add(spray, {sprayDirts.begin(), sprayDirts.end()});

    view::TrayTool brush{"NewTool_Brush.png", {295, 187}, floor, {-60, 80}, {-30, 50}, 4, 0.2f,
                         &rubSound,           kRub};
    tray.add(brush, {brushDirts.begin(), brushDirts.end()});

    view::TrayTool remover{"NewTool_FloorDirtRemover.png",
                           {299, 270},
                           floor,
                           {0, -150},
                           {0, 0},
                           1,
                           0.2f,
                           &rubSound,
                           kRub};
    remover.heldFrames = {"NewTool_FloorDirtRemover_1.png", "NewTool_FloorDirtRemover_2.png"};
    remover.frameSeconds = 0.3f;
    tray.add(remover, {floorDirt});

    // The spray's mist stands at the nozzle, in the spray's own coordinates.
    sprayEffect = common::addStoppedSystem(tray.tool(kSpray), "spraying.plist", {11, 195}, -1,
                                           {CustomScaleX, common::winScaleY()});

    tray.onPick = [this](int t) { toolPicked(t); };
    // The dust follows the hit node while a dusty tool is dragged; the rub itself goes on.
    tray.ownDrag = [this](int t, const common::Finger&) {
        if (raisesDust(t)) frame.dust->setPosition(frame.hitNode->getPosition());
        return false;
    };
    tray.onRub = [this](int t, vel::Sprite*) {
        if (raisesDust(t)) dustPuff.puffAt(frame.hitNode->getPosition());
    };
    tray.onClean = [this](int t, vel::Sprite*) {
        if (t == kFloorRemover) tray.tool(t)->stopAllActions();
        if (raisesDust(t)) dustPuff.stop();
    };
    tray.beforeExit = [this](int t) {
        if (t == kSpray) sprayEffect->stopSystem();
    };
    tray.onRelease = [this](int t) {
        if (t == kSpray) sprayEffect->stopSystem();
    };
    tray.advanceOnExit();
}

void DrawingRoomView::toolPicked(int t) {
    if (t == kSpray) sprayEffect->resetSystem();
}
