// The window's creation: the room with the window, its curtain, the flower pots and the dirt,
// the three tools, the arrows, the thirty water drops gliding down the glass, the hit node, the
// progress bar and the particle systems (node tables in the order of the drawing); and the
// routing table of its touches.
#include "Places.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LevelBase.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"
#include "window/Phase_7.hpp"

using common::designPoint;
using layout::byLayout;
using layout::byUniform;
using layout::NodeRow;

namespace act = vel::act;

namespace {

constexpr common::LevelSpec kLevel{.screenName = "WindowCleanView",
                                   .event = "Level6",
                                   .itemId = "Lid.6",
                                   .panelZ = 50,
                                   .panelShift = 2.1,
                                   .logTag = "window"};

// Touches wait a second after the creation, as the duster comes in.
constexpr float kStartLock = 1.0f;
constexpr float kDusterDelay = 1.0f;
// A held tool's finger never goes below this y.
constexpr float kFingerFloor = 120.0f;

constexpr vel::Vec2 kCurtainDust[9] = {{858, 620}, {858, 470}, {865, 345}, {205, 627}, {877, 229},
                                       {204, 452}, {194, 274}, {321, 183}, {747, 183}};
constexpr vel::Vec2 kCobweb[3] = {{138, 713}, {913, 693}, {289, 247}};
constexpr const char* kToolPicture[3] = {common::asset::kDuster, common::asset::kRoomTowel,
                                         common::asset::kWindowCleaner};
constexpr vel::Vec2 kDropPoint[window::kDropCount] = {
    {287, 680}, {381, 668}, {497, 667}, {608, 690}, {744, 679}, {317, 601}, {434, 597}, {551, 601},
    {669, 608}, {362, 516}, {489, 540}, {614, 549}, {744, 599}, {702, 536}, {553, 495}, {433, 473},
    {300, 529}, {329, 445}, {404, 403}, {505, 420}, {646, 489}, {591, 419}, {716, 467}, {689, 402},
    {636, 361}, {559, 353}, {464, 353}, {428, 294}, {518, 292}, {619, 288}};

// Curtain dusts 1 to 4 show their own pictures, 5 to 7 the second turned by 40 degrees, 8 and 9
// the fifth.
NodeRow curtainDustRow(vel::Sprite** into, vel::Node* parent, int i) {
    const vel::Vec2 at = kCurtainDust[i - 1];
    const int picture = i <= 4 ? i : (i <= 7 ? 2 : 5);
    const float turn = i >= 5 && i <= 7 ? 40.0f : 0.0f;
    return {into,
            parent,
            {"ph7_curtain_dust_%d.png", picture},
            {at.x, at.y},
            byLayout(),
            4,
            {.rotation = turn}};
}

// Drop j's glide, from creation on and for ever: it fades in, waits its own time, glides in 5 s
// to d below its point, fades out and jumps to d above it (d is 30 for the first five drops, else
// 20); only the first glide starts at the point itself.
vel::ActionPtr dropGlide(int j, vel::Vec2 at) {
    const float d = j <= 5 ? 30.0f : 20.0f;
    const float wait = static_cast<float>(j) * (j <= 10 ? 0.1f : 0.15f);
    return act::repeatForever(act::sequence(
        act::fadeTo(0.2f, 255), act::delay(wait), act::moveTo(5.0f, at - vel::Vec2{0.0f, d}),
        act::fadeTo(0.2f, 0), act::place(at + vel::Vec2{0.0f, d})));
}

}  // namespace

vel::Scene* Phase_7::createScene() {
    return common::levelScene<Phase_7>();
}

bool Phase_7::init() {
    if (!openLevel(kLevel)) return false;
    buildRoom();
    buildTools();
    buildDrops();
    buildEffects();
    setUpTools();
    routeTouches();
    finishLevel({.levelNumber = 6, .shower = shower});
    return true;
}

void Phase_7::buildRoom() {
    const NodeRow rows[] = {
        {&background, this, "phase_7_bg.png", {512, 384}},
        {&window, this, "phase_7_bg_window.png", {525, 478}},
        {&curtain, this, "phase_7_bg_window_curtain.png", {525, 438}, byUniform(), 3},
        {&flowerPots[0], this, "phase_7_flowerpot_bg.png", {725, 220}, byUniform(), 4},
        {&flowerPots[1], this, "phase_7_flowerpot_bg_2.png", {315, 245}, byUniform(), 4},
        {&windowDirt,
         this,
         "ph7_window_dirt.png",
         {527, 488},
         layout::fixedScale(1.05f * common::winScaleX(), common::winScaleY())},
    };
    layout::addNodes(rows);
    common::lockInput(background, kStartLock);
    for (int i = 1; i <= 9; ++i) {
        layout::addNode(curtainDustRow(&curtainDusts[i - 1], this, i));
        if (i <= 3) {
            const vel::Vec2 at = kCobweb[i - 1];
            layout::addNode(
                {&cobwebs[i - 1], this, common::asset::kCobwebSpider, {at.x, at.y}, byLayout(), 5});
        }
    }
}

void Phase_7::buildTools() {
    for (int t = 1; t <= 3; ++t) {
        layout::addNode({&tools[t - 1],
                         this,
                         kToolPicture[t - 1],
                         {window::kToolStart.x, window::kToolStart.y},
                         byLayout(),
                         20});
    }
    ToolEntry(kDusterDelay, tools[kDuster - 1]);
    // Every arrow is shown and pulses from the start; those over the cobwebs stand above them,
    // the others wait parked.
    arrows.create(this, 9, 19);
    for (int k = 1; k <= 3; ++k) {
        arrows.show(k, cobwebs[k - 1]->getPosition() + window::kCobwebArrow);
    }
}

void Phase_7::buildDrops() {
    for (int j = 1; j <= window::kDropCount; ++j) {
        const vel::Vec2 at = designPoint(kDropPoint[j - 1]);
        dropPoints[j - 1] = at;
        vel::Sprite* drop = layout::addNode({&drops[j - 1],
                                             this,
                                             "Sv_WaterDrop.png",
                                             {at.x, at.y},
                                             byUniform(),
                                             0,
                                             layout::kHidden});
        drop->runAction(dropGlide(j, at));
    }
}

void Phase_7::buildEffects() {
    addIndicators(common::Scale2{.x = common::winScaleX(), .y = common::winScaleY()});
    dropSound.on(this, 0.79f);
}

void Phase_7::routeTouches() {
    touches.attach(this, {.guard = background, .floorY = kFingerFloor});
    touches.routes.otherwise({&toolSet});
}
