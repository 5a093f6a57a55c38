// The bedroom's creation: the room, everything to be tidied, the bucket and dustbin sub-layers,
// the two tools, the hit node, the progress bar, the arrow pool and the particle systems (node
// tables in the order of the drawing); and the routing table of its touches.
#include "Jigsaws.hpp"
#include "bedroom/Phase_1.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HitNode.hpp"
#include "common/Layout.hpp"
#include "common/LevelBase.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using bedroom::JigsawCloseUp;
using bedroom::kArrowCount;
using bedroom::kItemCount;
using bedroom::kTiltedCount;
using common::designPoint;
using layout::byLayout;
using layout::byUniform;
using layout::kHidden;
using layout::kParked;
using layout::NodeRow;

namespace {

// Creates the level's nodes from tables and connects its touch pieces. Each table row names the
// member that receives the sprite, its parent, picture, place, scale, z and look, and the layout
// helpers turn the rows into nodes. init runs the build steps first, then the set-up steps that
// work on the finished nodes, then the touch routes, and hands the shower to finishLevel at the
// end. During play the current stage selects which touch piece gets a touch and whose drag state
// drag() reports.
constexpr common::LevelSpec kLevel{.screenName = "BadRoomView",
                                   .event = "Level1",
                                   .itemId = "Lid1",
                                   .panelZ = 20,
                                   .panelShift = 2.1,
                                   .logTag = "bedroom"};

// Tilted pictures 1 to 3 have their arrows at these design points; picture 4's is kTilted4Arrow.
constexpr vel::Vec2 kTiltedArrow[kTiltedCount - 1] = {{285, 716}, {387, 691}, {910, 363}};
// The size is fixed by kItemCount. Too many points fail to compile, but too few leave the rest at
// (0, 0) without a warning, so change the count and the tables together.
constexpr vel::Vec2 kFloorItem[kItemCount] = {{137, 365}, {254, 380}, {205, 356}, {375, 162},
                                              {548, 533}, {739, 194}, {957, 497}};
constexpr vel::Vec2 kBucketItem[kItemCount] = {{214, 78},  {221, 86},  {208, 90}, {214, 117},
                                               {205, 107}, {205, 122}, {238, 131}};
// The first three points belong to the ph1_cleanobj pictures and the last four to the dustbin
// series; buildBucketAndDustbin splits the table at that place.
constexpr vel::Vec2 kDustbinItem[kItemCount] = {{491, 207}, {599, 124}, {192, 425}, {629, 245},
                                                {634, 199}, {499, 146}, {407, 352}};

// A node's opacity also tells whether it can be taken. Pictures, cobwebs and floor dust start
// takeable; floor items and junk start waiting until EnableFloorObjItem arms them one by one.
constexpr layout::NodeLook kTakeable = layout::withOpacity(common::kTakeable);
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);
// Tilted picture 4 and its arrow stand 0.2 and 0.1 times `I5_Width` off their design points.
constexpr layout::Place kTilted4{622, 343, 0.2, 0.1};
// The offsets must stay equal to those of kTilted4, so that the arrow remains 18 right of the
// picture's centre and 6 off it in y at any I5_Width.
constexpr layout::Place kTilted4Arrow{640, 349, 0.2, 0.1};

}  // namespace

// The close-ups are made here, before init, because routeTouches hands out their raw pointers.
// They get the level while it has no nodes yet; the popups themselves are built only by the Create
// calls.
Phase_1::Phase_1() {
    mirror = std::make_unique<JigsawCloseUp>(*this, JigsawCloseUp::Kind::Mirror);
    bricks = std::make_unique<JigsawCloseUp>(*this, JigsawCloseUp::Kind::Bricks);
}

// Defaulted here and not in the header, where JigsawCloseUp is only declared: the unique_ptr
// members need the full type to delete it.
Phase_1::~Phase_1() = default;

vel::Scene* Phase_1::createScene() {
    return common::levelScene<Phase_1>();
}

// The order matters. The set-up steps and routes need the nodes, and finishLevel copies the shower
// pointer, which is null until buildToolsAndEffects has run. If openLevel fails, nothing is built.
bool Phase_1::init() {
    if (!openLevel(kLevel)) return false;
    buildRoom();
    buildBucketAndDustbin();
    buildToolsAndEffects();
    setUpFloor();
    setUpThings();
    setUpTools();
    routeTouches();
    finishLevel({.levelNumber = 1, .shower = shower});
    return true;
}

// Each row holds the address of the member to fill, so the members are still null until addNodes
// has run. Rows at the same z are told apart by their order, which is why pictures and cobwebs
// alternate; moving a row can change what covers what.
void Phase_1::buildRoom() {
    // clang-format off
    const NodeRow rows[] = {
        {&room, this, "phase_1_bg.png", {512, 384}},
        {&brokenGlass, this, "ph1_brokenglass.png", {855, 621}},
        {&floorDust, this, "ph1_floordust.png", {635, 183}, byUniform(), 0, kTakeable},
        {&tilted[0], this, {"ph1_unstableimg_%d.png", 1}, {274, 670}, byLayout(), 0, kTakeable},
        {&cobwebs[0], this, common::asset::kCobwebSpider, {751, 428}, byLayout(), 0, kTakeable},
        {&tilted[1], this, {"ph1_unstableimg_%d.png", 2}, {374, 672}, byLayout(), 0, kTakeable},
        {&cobwebs[1], this, common::asset::kCobwebSpider, {501, 736}, byLayout(), 0, kTakeable},
        {&tilted[2], this, {"ph1_unstableimg_%d.png", 3}, {893, 261}, byLayout(), 0, kTakeable},
        {&cobwebs[2], this, common::asset::kCobwebSpider, {150, 720}, byLayout(), 0, kTakeable},
        {&tilted[3], this, {"ph1_unstableimg_%d.png", 4}, kTilted4, byLayout(), 0, kTakeable},
        {&phoneStand, this, "ph1_mobile_stand.png", {248, 485}, byLayout()},
        {&pillow, this, "ph1_pillow.png", {94, 181}, byLayout()},
        {&pillowInHand, this, "ph1_pillow_Use.png", kParked, byLayout()},
        {&toy, this, "ph1_stableimg_5.png", {719, 553}, byLayout()},
        {&book, this, "ph1_book1.png", {728, 253}, byLayout()},
        {&bedsheet, this, "ph1_chadar.png", {617, 156}, byLayout()},
        {&wallHole, this, "ph1_wall_break.png", {613, 437}, byUniform(0.99f)},
        {&drawer, this, "ph1_bgDrawer.png", {448, 576}},
    };
    // clang-format on
    layout::addNodes(rows);
}

void Phase_1::buildBucketAndDustbin() {
    // Both layers must exist before the table below, because its rows take the parent pointers as
    // they are at that moment.
    bucketLayer = vel::Layer::create();
    addChild(bucketLayer, 1);
    dustbinLayer = vel::Layer::create();
    addChild(dustbinLayer, 0);
    // clang-format off
    const NodeRow rows[] = {
        {&bucket, bucketLayer, "ph1_bucket.png", {-806, 130}, byLayout()},
        {&bucketFront, bucketLayer, "ph1_bucket_front.png", {218, 130}, byLayout(), 2, kHidden},
        {&dustbin, dustbinLayer, common::asset::kDustbin, {-806, 130}, byLayout()},
        {&dustbinFront, dustbinLayer, common::asset::kDustbinFront, {-806, 130}, byLayout(), 2},
        {&shelfBook, this, "ph1_book2.png", {175, 610}, layout::fixedScale(0.0f)},
        {&spreadBedsheet, this, "ph1_chadar1.png", {311, 309}, byUniform(), 0, kHidden},
        {&phone, this, "ph1_bed_phone.png", {274, 313}, byLayout()},
        {&placedToy, this, "ph1_placed_toy_3.png", {57, 426}, layout::fixedScale(0.0f), 2},
    };
    // clang-format on
    layout::addNodes(rows);
    // The seven floor items use pictures 1 to 7 and start waiting, at the places where they lie in
    // the room.
    layout::addFamily({floorItems, bucketLayer, "ph1_cleanobj_%d.png", kFloorItem, byLayout(), 0,
                       kWaiting, 1, true});
    // The bucket's copies of the items start with the cleaned mark, the opposite end from
    // takeable, and share the bucket's layer so they move with it.
    layout::addFamily({bucketItems, bucketLayer, "ph1_bucketitem_%d.png", kBucketItem, byLayout(),
                       0, layout::withOpacity(common::kCleaned)});
    // The junk uses two picture series, so its array is filled in two parts through one span: 3
    // items, then the other 4. Sprites and points must be cut at the same index, or pictures would
    // land on each other's places.
    const std::span<vel::Sprite*> items(dustbinItems);
    // Starts at picture 8, so these three use 8, 9 and 10, after the floor items' 1 to 7 of the
    // same series.
    layout::addFamily({items.first(3), dustbinLayer, "ph1_cleanobj_%d.png",
                       std::span(kDustbinItem).first(3), byLayout(), 0, kWaiting, 8, true});
    // Uses pictures 5 to 8 of the dustbin series. The base z of 3 carries on from the three items
    // before it.
    layout::addFamily({items.subspan(3), dustbinLayer, common::asset::kDustbinItemFormat,
                       std::span(kDustbinItem).subspan(3), byLayout(), 3, kWaiting, 5, true});
}

void Phase_1::buildToolsAndEffects() {
    layout::addNode({&duster, this, "ph1_tooluse2.png", {1536, 384}, byLayout(), 30});
    // The format with number 1 is the first frame, which is also the mop's picture at rest.
    layout::addNode({&mop, this, {common::asset::kMopFrames, 1}, {1564, 285}, byLayout(), 30});
    hitNode = common::createHitNode(this, 0.2f);
    bar.create(this, designPoint(-450, 380), 2);
    star = common::addStoppedSystem(this, common::asset::kToolDoneStar, designPoint(50, 490), 105);
    arrows.create(this, kArrowCount, 19);
    // Arrows count from 1 and the table from 0. The loop stops at 3, since the table has one entry
    // fewer than there are pictures, and the fourth arrow takes its place from kTilted4Arrow.
    for (int k = 1; k < kTiltedCount; ++k) {
        arrows.show(k, designPoint(kTiltedArrow[k - 1]));
    }
    arrows.show(kTiltedCount, kTilted4Arrow.point());
    buildingBurst =
        common::addStoppedSystem(this, "buildingFixed.plist", common::kParkingPoint, 105);
    dustParticles =
        common::addStoppedSystem(this, "tub_smallDustParticles.plist", common::kParkingPoint, 20);
    toolBurst =
        common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 105);
    colourStars =
        common::addStoppedSystem(this, common::asset::kColourStars, common::kParkingPoint, 105);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
    rubSound.on(this, 0.42f);
    // 1.2 s between starts of the mop's animation, against 0.42 s between rub sounds; the two run
    // independently.
    mopFrames.create(this, 1.2f);
}

// The routes keep pointers to members of this level, so they are valid only as long as it lives.
// The waits kBucketComing and kBinComing, and kDone, have no route, so no stage piece answers a
// touch then.
void Phase_1::routeTouches() {
    touches.attach(this, {room});
    // The two close-ups are put ahead of the stage routes, since a popup lies over the room and
    // its touches must not reach the objects below.
    touches.routes.first({mirror.get(), bricks.get()});
    touches.routes.on(kTilted, {&tiltedTaps});
    touches.routes.on(kFloorItems, {&bucketCarry});
    touches.routes.on(kDustbinItems, {&binCarry});
    // One piece handles all five carried things, so their stages share one drag state.
    for (const int s : {kPillow, kPhone, kBedsheet, kBook, kToy}) touches.routes.on(s, {&things});
    touches.routes.on(kDrawer, {&drawerTap});
    touches.routes.on(kMirror, {&jigsawTaps});
    touches.routes.on(kWall, {&jigsawTaps});
    touches.routes.on(kDuster, {&tools});
    touches.routes.on(kMop, {&tools});
}

// Any stage without its own carried items, such as kDrawer or kMirror, falls to the tools' drag,
// so there is always an object to return. The reference belongs to the stage at the time of the
// call: one taken in stage 1 still points at bucketCarry after the stage becomes 13, so ask again
// after a change.
const common::DragState& Phase_1::drag() const {
    switch (stage) {
        case kFloorItems:
            return bucketCarry.drag();
        case kDustbinItems:
            return binCarry.drag();
        case kPillow:
        case kPhone:
        case kBedsheet:
        case kBook:
        case kToy:
            return things.drag();
        default:
            return tools.drag();
    }
}

void Phase_1::ToolComplete_Par(vel::Vec2 at) {
    common::burstAt(buildingBurst, at, common::asset::kParticleSound);
}

// The system is parked off screen between uses and brought to the given place for each burst, so
// two bursts close together share the same particles.
void Phase_1::ToolComplete_Par2(vel::Vec2 at) {
    common::burstAt(toolBurst, at, common::asset::kParticleSound);
}

void Phase_1::play_vocal() {
    praise.play(common::kHalfAmazing);
}

void Phase_1::MenuButtonAction() {}

// Uses the close-up made in the constructor, so it only has to build the popup's contents.
void Phase_1::Create_Mirror_Jigsaw() {
    mirror->build();
}

void Phase_1::Create_Brick_Jigsaw() {
    bricks->build();
}

void Phase_1::Close_Mini2_Popup() {
    mirror->closePopup();
}

void Phase_1::Close_Mini1_Popup() {
    bricks->closePopup();
}
