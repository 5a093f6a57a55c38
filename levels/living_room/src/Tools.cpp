// The living room's tool tray: the tools table (picture, rest place, finger floor, offsets,
// targets, step, rings, throttles, what each does while held and at its end), and the wall
// paint, the last tool, which erases the crack baked into the wall's canvas until 30 checkpoints
// over the crack were taken.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "living_room/LivingRoomCleanView.hpp"
#include "shell/Globals.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace {

constexpr vel::Vec2 kWallCheckpoints[30] = {
    {451, 527}, {501, 527}, {545, 537}, {593, 532}, {451, 509}, {558, 518}, {516, 505}, {603, 509},
    {599, 481}, {597, 453}, {601, 421}, {598, 392}, {603, 365}, {553, 481}, {555, 446}, {550, 410},
    {551, 377}, {454, 482}, {448, 452}, {451, 420}, {453, 389}, {449, 363}, {503, 474}, {493, 449},
    {519, 422}, {495, 398}, {536, 393}, {495, 375}, {485, 430}, {533, 462}};

view::EraseTaskSpec wallSpec() {
    view::EraseTaskSpec s;
    s.brush.picture = common::asset::kBrush;
    s.brush.blend = vel::BlendFunc::erase();
    s.brush.offset = {0.0f, 120.0f};
    s.brush.minMove = 2.0f;
    s.brush.spacing = 1.0f;
    s.brush.count = common::StampCount::Covering;
    s.brush.from = common::StampFrom::Current;
    s.checkpointScale = {3.0f, 1.0f};
    s.points = kWallCheckpoints;
    s.doneCount = 30;
    return s;
}

}  // namespace

namespace living_room {

void addWallCheckpoints(LivingRoomCleanView& level) {
    level.wall.setup(wallSpec());
    level.wall.addCheckpoints(&level);
}

}  // namespace living_room

void LivingRoomCleanView::setUpTools() {
    tray.setup({&frame});
    std::vector<vel::Sprite*> sprays(sprayDirts.begin(), sprayDirts.end());
    std::vector<vel::Sprite*> towels(towelDirts.begin(), towelDirts.end());
    std::vector<vel::Sprite*> brushes(brushDirts.begin(), brushDirts.end());
    std::vector<vel::Sprite*> webs(spiders.begin(), spiders.end());

    view::ToolRow spray{"NewTool_Spray_1.png", {611, 177}, 50, {-60, 80}, {0, 0}, 4, 0.0f};
    spray.heldFrames = {"NewTool_Spray_1.png", "NewTool_Spray_2.png"};
    spray.frameSeconds = 0.2f;
    spray.loop = "HV_spray.mp3";
    spray.silences = true;
    tray.add(spray, sprays);

    view::ToolRow towel{
        common::asset::kTowel,   {317, 209}, 100, {0, 0}, {0, 0}, 4, 0.2f, &rubSound,
        common::asset::kTowelRub};
    towel.dust = &dustPuff;
    towel.exitToX = -500.0f;
    tray.add(towel, towels);

    view::ToolRow brush{
        "NewTool_Brush.png",     {515, 187}, 100, {-60, 80}, {-30, 50}, 4, 0.2f, &rubSound,
        common::asset::kTowelRub};
    tray.add(brush, brushes);

    view::ToolRow remover{
        "NewTool_FloorDirtRemover.png", {350, 250}, 250, {0, -250}, {0, -100}, 1, 0.2f, &rubSound,
        common::asset::kTowelRub};
    remover.heldFrames = {"NewTool_FloorDirtRemover_1.png", "NewTool_FloorDirtRemover_2.png"};
    remover.frameSeconds = 0.3f;
    remover.dust = &dustPuff;
    remover.stopsAtClean = true;
    tray.add(remover, {floorDirt});

    view::ToolRow spider{
        "NewTool_SpiderRemover_1.png", {295, 187}, 100, {-30, 50}, {-30, 50}, 4, 0.2f, &rubSound,
        common::asset::kTowelRub};
    spider.heldFrames = {"NewTool_SpiderRemover_1.png", "NewTool_SpiderRemover_2.png"};
    spider.frameSeconds = 0.3f;
    spider.wobbles = true;
    tray.add(spider, webs);

    view::ToolRow paint{
        "NewTool_Wall_Paint_tool.png", {273, 183}, 100, {0, 120}, {0, 50}, 4, -1.0f};
    paint.hitScale = common::Scale2{5.0f, 1.0f};
    tray.add(paint, {});

    // The spray's mist stands at the nozzle, in the spray's own coordinates.
    vel::Sprite* sprayTool = tray.tool(kSpray);
    sprayEffect = common::addStoppedSystem(sprayTool, "spraying.plist", {11, 195}, -1,
                                           {CustomScaleX, common::winScaleY()});
    tray.row(kSpray).effect = sprayEffect;

    tray.onPick = [this](int t) {
        if (t != kWallPaint) return;
        visitWallPaint();
        wall.startStroke(touches.point());
    };
    tray.ownDrag = [this](int t, const common::Finger& f) {
        return t == kWallPaint && wallPaintMoved(f);
    };
    tray.advanceOnExit();
}

void LivingRoomCleanView::visitWallPaint() {
    vel::Node* const seeds[] = {wallCrack};
    wall.seedOnce(seeds);
}

bool LivingRoomCleanView::wallPaintMoved(const common::Finger& finger) {
    const vel::Rect hit = frame.hitNode->getBoundingBox();
    if (hit.intersectsRect(wallCrack->getBoundingBox())) paintSound.play("SpreadColor.mp3");
    // The stamps follow the finger itself, not the touch raised to the floor.
    wall.strokeTo(finger.raw(), this);
    wall.touch(hit);
    if (wall.done()) {
        frame.burstAt(wallCrack->getPosition());
        wall.clear();
        tray.done(kWallPaint);
    }
    return true;
}
