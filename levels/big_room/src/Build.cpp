// The big room's creation: the room with its dirt and the four tools, the clutter layer with the
// dustbin and the junk, the arrows, the hit node, the progress bar and the particle systems (node
// tables in the order of the drawing); and the routing table of its touches.
#include "big_room/Phase_6.hpp"
#include "common/AssetNames.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LevelBase.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Sprite.hpp"

using big_room::kCobwebCount;
using big_room::kJunkCount;
using big_room::kSofaDustCount;
using big_room::kToolCount;
using big_room::kWallDirtCount;
using big_room::kWallDustCount;
using common::designPoint;
using layout::byLayout;
using layout::byUniform;
using layout::NodeRow;

namespace act = vel::act;

namespace {

constexpr common::LevelSpec kLevel{.screenName = "BigRoomCleanView",
                                   .event = "Level5",
                                   .itemId = "Lid.5",
                                   .panelZ = 10,
                                   .panelShift = 2.1,
                                   .logTag = "big_room"};

constexpr float kStartLock = 2.4f;

constexpr vel::Vec2 kSofaDust[kSofaDustCount] = {{118, 295}, {307, 332}, {566, 394}, {733, 317},
                                                 {175, 410}, {326, 432}, {740, 411}, {882, 379},
                                                 {938, 275}, {236, 535}, {75, 542}};
constexpr vel::Vec2 kCobweb[kCobwebCount] = {{290, 607}, {374, 277}, {946, 429}, {619, 544}};
constexpr vel::Vec2 kWallDirt[kWallDirtCount] = {{372, 652}, {753, 675}, {929, 643}, {563, 675}};
constexpr vel::Vec2 kWallDust[kWallDustCount] = {{140, 642}, {435, 554}, {738, 573}};
constexpr vel::Vec2 kJunk[kJunkCount] = {{424, 202}, {195, 150}, {428, 141}, {74, 366},
                                         {628, 161}, {497, 288}, {752, 164}, {290, 182},
                                         {82, 174},  {537, 213}, {846, 355}};
const layout::Picture kToolPicture[kToolCount] = {common::asset::kWindowCleaner,
                                                  common::asset::kRoomTowel,
                                                  common::asset::kDuster,
                                                  {common::asset::kMopFrames, 1}};
constexpr vel::Vec2 kToolStart{1536, 384};
constexpr vel::Vec2 kDustbinAt{905, 130};

// Sofa dusts 1 to 4 show their own pictures, 5 to 10 the first at 0.7, 11 the first turned.
NodeRow sofaDustRow(vel::Sprite** into, vel::Node* parent, int i) {
    const vel::Vec2 at = kSofaDust[i - 1];
    if (i <= 4) return {into, parent, {"ph6_sofa_dust_%d.png", i}, {at.x, at.y}};
    if (i <= 10) return {into, parent, {"ph6_sofa_dust_%d.png", 1}, {at.x, at.y}, byUniform(0.7f)};
    return {into,        parent, {"ph6_sofa_dust_%d.png", 1}, {at.x, at.y},
            byUniform(), 0,      {.rotation = -40.0f}};
}

}  // namespace

vel::Scene* Phase_6::createScene() {
    return common::levelScene<Phase_6>();
}

bool Phase_6::init() {
    if (!openLevel(kLevel)) return false;
    buildRoom();
    buildClutter();
    buildEffects();
    setUpClutter();
    setUpTools();
    routeTouches();
    finishLevel({.levelNumber = 5, .shower = shower});
    return true;
}

void Phase_6::buildRoom() {
    layout::addNode({&background, this, "phase_6_bg.png", {512, 384}});
    common::lockInput(background, kStartLock);
    // One loop, so that the nodes of equal z draw in the order they always did: sofa dust i, then
    // cobweb, tool and wall dirt i, then wall dust i.
    static_assert(kCobwebCount == kToolCount && kWallDirtCount == kToolCount);
    for (int i = 1; i <= kSofaDustCount; ++i) {
        layout::addNode(sofaDustRow(&sofaDusts[i - 1], this, i));
        if (i <= kToolCount) {
            const vel::Vec2 web = kCobweb[i - 1];
            const vel::Vec2 dirt = kWallDirt[i - 1];
            const float toolScale = i == kTowel ? 0.7f : 1.0f;
            const NodeRow rows[] = {
                {&cobwebs[i - 1],
                 this,
                 common::asset::kCobwebSpider,
                 {web.x, web.y},
                 byLayout(),
                 1},
                {&tools[i - 1],
                 this,
                 kToolPicture[i - 1],
                 {kToolStart.x, kToolStart.y},
                 byLayout(toolScale),
                 20},
                {&wallDirts[i - 1], this, {"ph6_walldurt_%d.png", i}, {dirt.x, dirt.y}},
            };
            layout::addNodes(rows);
        }
        if (i <= kWallDustCount) {
            const vel::Vec2 at = kWallDust[i - 1];
            layout::addNode({&wallDusts[i - 1],
                             this,
                             {"ph6_wall_dust_%d.png", i == 2 ? 2 : 1},
                             {at.x, at.y},
                             byUniform(i == 2 ? 0.7f : 1.0f)});
        }
    }
    layout::addNode({&floorDirt, this, "ph6_floor_durt_8.png", {429, 178}, layout::byWindow()});
}

// The clutter layer waits 1024 to the right and slides in at 1 s; the junk, stacked by number (z 1
// to 11, the dustbin's front is at 2), pops in one by one from 1.58 s to 2.38 s.
void Phase_6::buildClutter() {
    clutterLayer = vel::Layer::create();
    addChild(clutterLayer, 1);
    clutterLayer->setPosition(1024.0f, 0.0f);
    clutterLayer->runAction(
        act::sequence(act::delay(1.0f), act::spawn(fx::playStep(common::asset::kToolEntrySound),
                                                   act::moveBy(0.5f, {-1024.0f, 0.0f}))));
    const NodeRow rows[] = {
        {&dustbin, clutterLayer, common::asset::kDustbin, {kDustbinAt.x, kDustbinAt.y}, byLayout()},
        {&dustbinFront,
         clutterLayer,
         common::asset::kDustbinFront,
         {kDustbinAt.x, kDustbinAt.y},
         byLayout(),
         2},
    };
    layout::addNodes(rows);
    layout::addFamily({.into = junk,
                       .parent = clutterLayer,
                       .format = "ph6_dustbinitem_%d.png",
                       .at = kJunk,
                       .scale = byLayout(),
                       .look = layout::kHidden,
                       .zByNumber = true});
    for (int i = 1; i <= kJunkCount; ++i) {
        junk[i - 1]->runAction(
            act::sequence(act::delay(1.5f), act::delay(static_cast<float>(i) * 0.08f),
                          act::spawn(fx::playStep(common::asset::kToolEntrySound), act::show())));
    }
}

void Phase_6::buildEffects() {
    // The arrows show at 2.38 s, once the junk is in, 20 above each piece; the bin arrow waits
    // parked until a piece is picked.
    arrows.create(this, kBinArrow, 19);
    for (int k = 1; k <= kBinArrow; ++k) {
        vel::Sprite* arrow = arrows.at(k);
        if (k < kBinArrow) arrow->setPosition(kJunk[k - 1] + big_room::kJunkArrowLift);
        arrow->setVisible(false);
        arrow->runAction(act::sequence(act::delay(2.38f), act::show()));
    }
    addIndicators(std::nullopt);
    mopFrames.on(dustbinFront, 1.2f);
}

void Phase_6::routeTouches() {
    touches.attach(this, {background});
    touches.routes.on(kClutter, {&junkCarry});
    touches.routes.on(kTools, {&toolSet});
}

int Phase_6::pickedNumber() const {
    return stage == kClutter ? junkCarry.current() : toolSet.current();
}
