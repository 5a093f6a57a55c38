// The bathroom's creation: the room with its tap and water, the five kinds of dirt, the bin layer
// with the litter, the side panel with the tool icons, the tools in hand, the hit node, the arrow
// pool and the particle systems; then the bin's arrival, the completion poll, the routing table
// and the listeners.
#include <span>

#include "CompletionPoll.hpp"
#include "bathroom_repair/Phase_2.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LevelBase.hpp"
#include "common/Marks.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using bathroom_repair::kLitterCount;
using bathroom_repair::kLitterPhase;
using bathroom_repair::kToolCount;
using bathroom_repair::kToolPhase;
using common::designPoint;
using layout::byLayout;
using layout::byUniform;

namespace act = vel::act;

namespace {

constexpr common::LevelSpec kLevel{.screenName = "BathRoomRepairView",
                                   .event = "Level3",
                                   .itemId = "Lid.3",
                                   .panelZ = 10,
                                   .panelShift = 2.1,
                                   .logTag = "bathroom_repair"};

// Entry k-1 of a dirt table is where spot k stands. The number also gives the spot its arrow and
// its turn when a tool looks for dirt in setUpTools(), so reordering a table changes play as well
// as layout.
constexpr vel::Vec2 kCobwebAt[] = {{854, 636}, {687, 528}, {62, 684}};
constexpr vel::Vec2 kWallDirtAt[] = {{66, 193},  {482, 291}, {829, 267},
                                     {265, 365}, {543, 376}, {353, 303}};
// setUpTools() lowers the arrows of spots 4, 5 and 9 by number, here the places at y 256, 338 and
// 355; a new order needs new numbers there.
constexpr vel::Vec2 kGreenDirtAt[] = {{846, 301}, {690, 440}, {81, 158},  {81, 256}, {43, 338},
                                      {962, 425}, {291, 250}, {517, 250}, {398, 355}};
constexpr vel::Vec2 kNormalDirtAt[] = {{328, 665}, {527, 667}, {151, 491}, {632, 472}, {812, 595}};
// Puddles 4 and 5 lie only 12 apart in x and 18 in y. One move rubs one spot at most, so where the
// mop meets both, the earlier entry goes first.
constexpr vel::Vec2 kFloorWaterAt[] = {{222, 144}, {391, 143}, {537, 142}, {686, 163},
                                       {674, 145}, {836, 156}, {917, 147}};
// Where pieces overlap, the lower number is picked. Piece 1 must also stay first, as setUpLitter()
// gives a held picture to that number alone.
constexpr vel::Vec2 kLitterAt[] = {{488, 205}, {223, 143}, {679, 164}, {588, 142},
                                   {628, 211}, {367, 188}, {325, 130}, {225, 197}};
// The wall dirt's pictures, by number.
constexpr const char* kWallDirt = "ph2_walldurt_%d.png";
// The icons' places in the side panel, once they have come in.
constexpr vel::Vec2 kIconAt[] = {{935, 650}, {935, 532}, {947, 418}, {931, 301}};

// The bin waits 1500 right of its place.
constexpr float kBinShift = 1500.0f;
constexpr vel::Vec2 kBinAt{904, 131};
// The tap is armed by this poll and not by the last rub, so up to 2 s can pass between the last
// clean spot and the arrow over the tap.
constexpr float kPollSeconds = 2.0f;
constexpr float kStartLock = 1.5f;

// A spot's opacity is its state as well as its look: rubbing lowers it and familyClean() judges
// the sprite by it. A spot created with another look would count differently.
constexpr layout::NodeLook kDirty = layout::withOpacity(common::kTakeable);
constexpr layout::NodeLook kClear = layout::withOpacity(common::kCleaned);
constexpr layout::Place kBinParked{kBinAt.x + kBinShift, kBinAt.y};

}  // namespace

vel::Scene* Phase_2::createScene() {
    return common::levelScene<Phase_2>();
}

// The order matters. The room comes first because the lock and the touch routing need the
// background; the arrows, hit node, side panel and spray must exist before setUpLitter() and
// setUpTools() use them or take their pointers; the shower must exist before finishLevel()
// receives it. When openLevel() fails, nothing is built.
bool Phase_2::init() {
    if (!openLevel(kLevel)) return false;
    buildRoom();
    buildDirt();
    buildBinAndLitter();
    buildSidePanelAndTools();
    buildArrowsAndEffects();
    setUpLitter();
    setUpTools();
    routeTouches();
    // The poll already runs during the litter phase. There it stops at the first family flag,
    // still 0, and returns false, so the tap can't be armed early.
    bathroom_repair::pollUntilDone(this, "View_Complete", kPollSeconds,
                                   [this] { return View_Complete(); });
    finishLevel({.levelNumber = 3, .shower = shower});
    return true;
}

void Phase_2::buildRoom() {
    // clang-format off
    const layout::NodeRow rows[] = {
        {&background, this, "phase_2_bg.png", {512, 384}},
        {&tap, this, bathroom_repair::kTapOff, {563, 412}},
        {&water, this, common::asset::kPouredWater[0], {391, 351}, byUniform(), 0, kClear},
    };
    // clang-format on
    layout::addNodes(rows);
    // The 1.5 s are the bin's arrival: 1 s of waiting and 0.5 s of sliding in buildBinAndLitter().
    // The litter's target is worked out from the bin's position, so the two times should change
    // together.
    common::lockInput(background, kStartLock);
    pour = common::addStoppedSystem(this, common::asset::kWaterPour, designPoint(529, 415), 0);
}

void Phase_2::buildDirt() {
    layout::addFamily(
        {cobwebs, this, common::asset::kCobwebSpider, kCobwebAt, byLayout(), 0, kDirty});
    // Wall spot 6 shows the third picture again.
    const std::span<vel::Sprite*> wall(wallDirt);
    // Both spans stop at five, which leaves wallDirt[5] for the single row below; the whole array
    // would ask for a sixth picture.
    layout::addFamily(
        {wall.first(5), this, kWallDirt, std::span(kWallDirtAt).first(5), byUniform(), 0, kDirty});
    layout::addNode({&wallDirt[5],
                     this,
                     {kWallDirt, 3},
                     {kWallDirtAt[5].x, kWallDirtAt[5].y},
                     byUniform(),
                     0,
                     kDirty});
    layout::addFamily(
        {greenDirt, this, "ph2_greendurt_%d.png", kGreenDirtAt, byUniform(), 0, kDirty});
    layout::addFamily(
        {normalDirt, this, "ph2_normaldirt_%d.png", kNormalDirtAt, byUniform(), 0, kDirty});
    layout::addFamily(
        {floorWater, this, "ph2_floorwater_1.png", kFloorWaterAt, byUniform(), 0, kDirty});
}

void Phase_2::buildBinAndLitter() {
    // The bin, its front and the litter share this layer so that one action in afterTrip() can
    // send them all off. Their positions are in its space, which is why the litter is tested
    // against binTouch's space and not the level's.
    binLayer = vel::Layer::create();
    addChild(binLayer);
    // clang-format off
    const layout::NodeRow rows[] = {
        {&bin, binLayer, common::asset::kDustbin, kBinParked, byLayout()},
        {&binFront, binLayer, common::asset::kDustbinFront, kBinParked, byLayout(), 2},
    };
    // clang-format on
    layout::addNodes(rows);
    layout::addFamily({litter,
                       binLayer,
                       common::asset::kDustbinItemFormat,
                       kLitterAt,
                       byLayout(),
                       0,
                       {},
                       1,
                       true});

    // The bin and its front slide in together after 1 s; only the bin's slide has a sound.
    const vel::Vec2 at = designPoint(kBinAt);
    bin->runAction(
        act::sequence(act::delay(1.0f), act::spawn(fx::playStep(common::asset::kToolEntrySound),
                                                   act::easeIn(act::moveTo(0.5f, at), 0.4f))));
    // Delay, time and easing must equal the bin's, since the front is a separate sprite with its
    // own action and would otherwise drift from the bin on the way.
    binFront->runAction(act::sequence(act::delay(1.0f), act::easeIn(act::moveTo(0.5f, at), 0.4f)));
}

void Phase_2::buildSidePanelAndTools() {
    std::vector<bathroom_repair::ToolIcon> icons;
    // Icon k, tools[k - 1] and tool k of toolSet are one tool, tied by number alone, so the icon
    // places and the rows below must keep the same order.
    for (int k = 1; k <= kToolCount; ++k) {
        icons.push_back({.picture = common::numbered("ph2_tools_panel_%d.png", k),
                         .place = designPoint(kIconAt[k - 1])});
    }
    sidePanel.create(this, "ph2_panel.png", designPoint(945, 465), icons);
    // clang-format off
    const layout::NodeRow rows[] = {
        {&tools[0], this, {common::asset::kSprayBottleFormat, 1}, layout::kParked, byLayout(), 20},
        {&tools[1], this, {common::asset::kSprayBottleFormat, 2}, layout::kParked, byLayout(), 20},
        {&tools[2], this, {common::asset::kSprayBottleFormat, 3}, layout::kParked, byLayout(), 20},
        {&tools[3], this, {common::asset::kMopFrames, 1}, layout::kParked, byLayout(), 20},
    };
    // clang-format on
    layout::addNodes(rows);
    hitNode = common::createHitNode(this, 0.2f);
}

void Phase_2::buildArrowsAndEffects() {
    // The pool must cover the largest set shown at once: tool 2 numbers six wall spots and then
    // five normal ones, up to arrow 11, while the litter and its bin use nine.
    arrows.create(this, 15, 19);
    burst = common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 105);
    spray = common::addStoppedSystem(this, common::asset::kSprayMist, common::kParkingPoint, 30);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
    webSound.on(this, 0.42f);
    waterSound.on(this, 3.37f);
    // 1.2 s is one run of the mop's animation, eight frames of 0.15 s in onRub; a shorter interval
    // would start a run over the one still playing.
    mopFrames.create(this, 1.2f);
}

// handOver() switches the routing just by changing `stage`, which touchStage() returns. The tap
// stands outside the stages and stays disarmed until View_Complete() arms it.
void Phase_2::routeTouches() {
    touches.attach(this, {background});
    touches.routes.on(kLitterPhase, {&litterCarry});
    touches.routes.on(kToolPhase, {&toolSet});
    touches.routes.last({&tapTest});
}

const common::DragState& Phase_2::drag() const {
    return stage == kLitterPhase ? litterCarry.drag() : toolSet.drag();
}

void Phase_2::play_vocal() {
    praise.play(common::kTwoThirdsAmazing);
}
