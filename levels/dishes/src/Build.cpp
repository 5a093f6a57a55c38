// The dish-washing level's creation: the sink and tap, the bottle and sponge waiting to the right,
// the two baskets with the seven dishes and the five rack slots, the basin's plate, dirt, soap and
// foam, the dustbin waiting to the left, the particle systems, the arrow and the hint hand (node
// tables in the order of the drawing); the routing table of its touches; and the helpers the
// level's files share.
#include "Detail.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/LevelBase.hpp"
#include "common/Marks.hpp"
#include "common/Rects.hpp"
#include "dishes/phase_4_plates_cleaning.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

namespace act = vel::act;
using common::designPoint;
using dishes::kCleanBasketPicture;
using dishes::kDishPicture;
using dishes::kSlide;
using layout::byCustom;
using layout::byLayout;
using layout::byUniform;
using layout::kHidden;
using layout::NodeRow;

namespace dishes {

common::CarryRules carryRules(layout::ScaleForm rest) {
    return {.look = common::bounceLook(1.1f, rest),
            .heldOffset = {0.0f, 0.0f},
            .hidesPanel = false,
            .dropZ = std::nullopt,
            .homeSeconds = 0.3f,
            .homeSound = common::asset::kToolEntrySound,
            .restoresZ = false};
}

vel::Rect reachOf(const vel::Node* node) {
    return common::rectFromCentre(node, common::windowSize(100, 100));
}

vel::ActionPtr slideX(float dx, float seconds) {
    return act::moveBy(seconds, {dx, 0.0f});
}

vel::ActionPtr toolSound() {
    return fx::playStep(common::asset::kToolEntrySound);
}

}  // namespace dishes

namespace {

constexpr common::LevelSpec kLevel{.screenName = "PlateCleanView",
                                   .event = "Level4",
                                   .itemId = "Lid.4",
                                   .panelZ = 10,
                                   .panelShift = 2.0,
                                   .logTag = "dishes"};

// Where dish n (1 to 7) rests in the dirty basket, rack slot n (1 to 5) stands in the clean
// basket, and the two baskets rest, once they are in.
constexpr vel::Vec2 kDishHomes[7] = {{793, 310}, {788, 329}, {813, 344}, {804, 363},
                                     {785, 368}, {830, 300}, {813, 272}};
constexpr vel::Vec2 kRackPlaces[5] = {{722, 395}, {760, 404}, {812, 412}, {865, 427}, {899, 431}};
constexpr vel::Vec2 kDirtyBasketAt{814, 312};
constexpr vel::Vec2 kCleanBasketAt{810, 345};

// A node row's place at a design point, and 1024 to the right of it, from where the node slides
// in.
constexpr layout::Place placeAt(vel::Vec2 p) {
    return {p.x, p.y};
}
constexpr layout::Place offRight(vel::Vec2 p) {
    return {p.x + kSlide, p.y};
}

constexpr layout::NodeLook kClear = layout::withOpacity(common::kCleaned);
// Clear and turned by `degrees`: the foam over the dish.
constexpr layout::NodeLook clearTurned(float degrees) {
    return {.opacity = common::kCleaned, .rotation = degrees};
}

}  // namespace

vel::Scene* phase_4_plates_cleaning::createScene() {
    return common::levelScene<phase_4_plates_cleaning>();
}

bool phase_4_plates_cleaning::init() {
    if (!openLevel(kLevel)) return false;
    layout::addNode({&background, this, "p4_bg.png", {512, 384}});
    create_playarea();
    buildEffects();
    setUpDishAndSoap();
    setUpWash();
    setUpLeftovers();
    routeTouches();
    // The shower and its sound come before the panel opens.
    finishLevel({.levelNumber = 4, .shower = shower, .showerFirst = true});
    return true;
}

void phase_4_plates_cleaning::create_playarea() {
    buildSink();
    buildBasketsAndDishes();
    buildBasin();
    tool_entry();
    buildBin();
}

void phase_4_plates_cleaning::buildSink() {
    // clang-format off
    const NodeRow rows[] = {
        {&basin, this, "p4_basin.png", {523, 295}},
        {&basinWater, this, "p4_basin_water.png", {416, 288}, byCustom(), 0, kClear},
        {&tap, this, dishes::kTapPicture, {529, 607}},
        {&bottleShadow, this, "Spray_Shedow.png", {790, 287}, byUniform(), 0, layout::kHidden},
        {&bottle, this, dishes::kBottlePicture, offRight(dishes::kBottleRest)},
        {&sponge, this, "p4_sponge.png", offRight(dishes::kSpongeRest)},
    };
    // clang-format on
    layout::addNodes(rows);
    // Both breaths are uniform, so after the first one the water's two scales are equal.
    const float d = common::designScale();
    basinWater->runAction(act::repeatForever(
        act::sequence(act::scaleTo(2.0f, 0.85f * d), act::scaleTo(2.5f, d), act::delay(0.4f))));
    spongeBubbles = vel::ParticleSystem::create("Buble.plist");
    common::setScale(spongeBubbles, byUniform(1.3f).resolve());
    sponge->addChild(spongeBubbles, -1);
    spongeBubbles->setPosition(100.0f, 45.0f);
}

void phase_4_plates_cleaning::buildBasketsAndDishes() {
    layout::addNode(
        {&dirtyBasket, this, "p4_basket_dirty.png", offRight(kDirtyBasketAt), byCustom()});
    layout::addNode(
        {&cleanBasketBack, this, {kCleanBasketPicture, 1}, offRight(kCleanBasketAt), byCustom()});
    for (int n = 1; n <= 7; ++n) {
        layout::addNode({&dishes[n - 1],
                         this,
                         {kDishPicture, n},
                         offRight(kDishHomes[n - 1]),
                         byCustom(),
                         2,
                         layout::withOpacity(common::kTakeable)});
        if (n > 5) continue;
        layout::addNode({&rackSlots[n - 1],
                         this,
                         {kDishPicture, n},
                         offRight(kRackPlaces[n - 1]),
                         layout::byWindow(),
                         6 - n,
                         {.hidden = true, .rotation = -90.0f}});
        layout::addNode({&dirtOverlays[n - 1],
                         dishes[n - 1],
                         "p4_dirt_plate.png",
                         {0, 0},
                         layout::fixedScale(1.0f),
                         2});
    }
    // Dishes 6 and 7 lie under the five to be washed.
    dish(7)->setLocalZOrder(1);
    dish(6)->setLocalZOrder(1);
    for (int n = 1; n <= 5; ++n) {
        const vel::Size size = dish(n)->getContentSize();
        dirtOverlays[n - 1]->setPosition(size.width / 2.0f, size.height - 68.0f);
    }
}

void phase_4_plates_cleaning::buildBasin() {
    // clang-format off
    const NodeRow rows[] = {
        {&basinPlate, this, {kDishPicture, 1}, placeAt(dishes::kPlateAt), byCustom(), 0, kHidden},
        {&foams[0], this, "bubble_plate_image.png", {439, 235}, byCustom(0.8f), 3, clearTurned(5)},
        {&foams[1], this, "bubble_plate_image.png", {333, 236}, byCustom(0.75f), 3, clearTurned(3)},
        {&plateDirt, this, "p4_dirt_plate.png", placeAt(dishes::kPlateAt), byCustom(), 2, kClear},
    };
    // clang-format on
    layout::addNodes(rows);
    tapWater = common::addStoppedSystem(this, "TapWater.plist", designPoint(460, 626), 3,
                                        byUniform(1.1f).resolve());
    // clang-format off
    const NodeRow front[] = {
        {&basketFront, this, "p4_basket_dirty_front.png", offRight(kDirtyBasketAt), byCustom(), 3},
        {&cleanBasketFront, this, {kCleanBasketPicture, 2}, offRight(kCleanBasketAt), byCustom(),
         10},
        {&soapPuddle, this, "dishliquid.png", {389, 237}, layout::fixedScale(0.0f), 2},
        {&drops, this, "p4_drops.png", placeAt(dishes::kDropsAt), byUniform(), 2, kClear},
    };
    // clang-format on
    layout::addNodes(front);
    const common::Scale2 bubbleScale{.x = 1.1f * common::designScale(), .y = 1.0f};
    rubBubbles[0] = common::addStoppedSystem(this, "bubblesSoap (4).plist", designPoint(262, 314),
                                             0, bubbleScale);
    rubBubbles[1] = common::addStoppedSystem(this, "bubblesSoap (4).plist", designPoint(429, 305),
                                             0, bubbleScale);
}

void phase_4_plates_cleaning::buildBin() {
    binLayer = vel::Layer::create();
    addChild(binLayer);
    binLayer->setPositionX(binLayer->getPositionX() - kSlide);
    // clang-format off
    const NodeRow rows[] = {
        {&bin, binLayer, common::asset::kDustbin, {74, 474}, layout::byLayout()},
        {&binDishes[0], binLayer, {kDishPicture, 6}, {90, 595}, byLayout(0.7f), 2, kHidden},
        {&binDishes[1], binLayer, {kDishPicture, 7}, {90, 595}, byLayout(0.7f), 2, kHidden},
        {&binFront, binLayer, common::asset::kDustbinFront, {74, 474}, layout::byLayout(), 2},
    };
    // clang-format on
    layout::addNodes(rows);
}

void phase_4_plates_cleaning::buildEffects() {
    burst = common::addStoppedSystem(this, common::asset::kToolBurst, common::kParkingPoint, 105);
    shower =
        common::addStoppedSystem(this, common::asset::kLevelEndShower, designPoint(512, 384), 105);
    arrows.create(this, 1, 100);
    arrow()->setPosition(designPoint(dishes::kArrowOverBasin));
    arrows.hide(1);
    hand.create(this, common::kParkingPoint, common::layoutScale(dishes::kHandSize), 50);
    rubSound.on(plateDirt, 1.3f);
}

void phase_4_plates_cleaning::routeTouches() {
    touches.attach(this, {.guard = background, .lockEveryPhase = true});
    touches.routes.otherwise({&dishCarry, &bottleCarry, &spongeCarry, &waterOnTap, &waterOffTap,
                              &plateCarry, &leftoverCarry});
}

// ---- the voice-over -------------------------------------------------------------------------

void phase_4_plates_cleaning::play_vocal() {
    praise.play(common::kQuarterGoodJob);
}

// ---- helpers --------------------------------------------------------------------------------

void phase_4_plates_cleaning::hintPath(vel::Vec2 from, vel::Vec2 to) {
    hand.path(designPoint(from), designPoint(to));
}

void phase_4_plates_cleaning::hintToBin() {
    hintPath({807, 347}, {76, 572});
}

void phase_4_plates_cleaning::showArrowAt(vel::Vec2 at) {
    arrows.show(1, designPoint(at));
}
