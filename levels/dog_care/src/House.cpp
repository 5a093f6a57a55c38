// The dog house's creation: the frame's opening (a sub-scene), the Done button, the dirt of every
// tool (node tables in drawing order), the junk and the poop piles, the trolley and the dustbin
// with what goes into them, the tools, the wall's checkpoints, the decorations, the frame's
// indicators, the decoration panel and the wall canvas; and the routing table of its touches.
#include "House.hpp"
#include "DogCare.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Layer.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using layout::NodeRow;
using namespace dog_care;

namespace act = vel::act;

namespace {

// The opacity a piece is built with doubles as its mark: the spots to rub start as takeable, the
// junk as used until the dustbin's stage arms it.
constexpr layout::NodeLook kActive = layout::withOpacity(common::kTakeable);
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);
constexpr layout::ScaleForm kOwnSize = layout::fixedScale(1.0f);

constexpr vel::Vec2 kCobwebs[kCobwebCount] = {{64, 587},  {39, 298},  {341, 588},
                                              {649, 597}, {917, 708}, {966, 296}};
constexpr vel::Vec2 kFloorDirts[kHouseFloorDirtCount] = {{302, 101}, {538, 144}, {837, 102}};
constexpr vel::Vec2 kVacuumSpots[kVacuumSpotCount] = {
    {250, 171}, {675, 128}, {465, 110}, {115, 123}, {876, 155}};
// These places are in the trolley's own space, as the loads are its children and ride with it; the
// bin copies below lie in the dustbin's space in the same way.
constexpr vel::Vec2 kTrolleyLoads[kHousePoopCount] = {
    {150, 145}, {200, 111}, {180, 138}, {160, 125}, {170, 131}};
constexpr vel::Vec2 kBinCopies[kHouseJunkCount] = {{98, 105}, {92, 111}, {81, 138},
                                                   {91, 105}, {75, 111}, {95, 138}};

}  // namespace

namespace dog_care {

// Variants 1 and 2, and any number outside 3 to 5, fall through to the table's last place, (209,
// 188).
vel::Vec2 eighthDecorationAt(int v) {
    if (v == 3 || v == 5) return {834, 546};
    if (v == 4) return {144, 545};
    return kDecorations[kDecorationCount - 1];
}

}  // namespace dog_care

vel::Scene* DogHouseClean::createScene() {
    return common::levelScene<DogHouseClean>();
}

// The order matters: the tray and the trips are handed node pointers, so the dirt, trolley and bin
// are built before them, and the scoop's load needs the scoop that setUpTools adds. A frame that
// fails to open ends init before any of this is built.
bool DogHouseClean::init() {
    if (!openFrame(frameSpec(
            {.background = "DogHouse_Background.png", .arrowAt = {106, 231}, .hitNodeZ = 2}))) {
        return false;
    }
    view::addDoneButton(this, &doneButton, kDoneAt);
    buildHouse();
    buildTrolleyAndBin();
    setUpTools();
    setUpScoop();
    addWallCheckpoints();
    addDecorations();
    frame.addIndicators();
    // The spider remover and the floor tool already hold this throttle's address from setUpTools,
    // so it only has to be ready before their first rub.
    webClean.on(frame.background, 0.42f);
    dustPuff.on(frame.dust, 1.5f);
    // This only registers what each stage does on entry, so the bin and the panel may still be set
    // up after it, but before their stages begin.
    setUpStages();
    setUpBin();
    Decorat();
    wall.createCanvas(this);
    routeTouches();
    finishFrame();
    return true;
}

void DogHouseClean::buildHouse() {
    layout::addFamily({wallDirts, this, "DogHouse_WallDirt_%d.png", kWallDirts, kOwnSize});
    layout::addFamily({cobwebs, this, "DogHouse_Spider_%d.png", kCobwebs, kOwnSize, 0, kActive});
    layout::addFamily(
        {floorDirts, this, "DogHouse_FloorDirt_%d.png", kFloorDirts, kOwnSize, 0, kActive});
    layout::addFamily(
        {vacuumSpots, this, "DogHouse_Vecume_Dirt_%d.png", kVacuumSpots, kOwnSize, 0, kActive});
    layout::addFamily({junk, this, kYardJunk, kHouseJunkHomes, layout::byUniform(), 0, kWaiting});
    for (std::size_t k = 0; k < poopPiles.size(); ++k) {
        const vel::Vec2 at = kHousePoop[k];
        poopPiles[k] = layout::addNode({.parent = this, .picture = kPoopPile, .at = {at.x, at.y}});
        // The particle comes back stopped, and a pile on the ground has to show it from the start.
        addPoopParticle(poopPiles[k])->resetSystem();
    }
}

void DogHouseClean::buildTrolleyAndBin() {
    layout::addNode({.into = &trolley,
                     .parent = this,
                     .picture = kTrolley,
                     .at = {kHouseTrolleyWaits.x, kHouseTrolleyWaits.y},
                     .scale = kOwnSize});
    layout::addFamily(
        {trolleyLoads, trolley, kPoopPile, kTrolleyLoads, layout::byUniform(), 0, layout::kHidden});
    for (std::size_t k = 0; k < trolleyLoads.size(); ++k) {
        // These stay stopped; the shared index k pairs each with its load, and setUpScoop passes
        // both arrays to the trip in that order.
        loadParticles[k] = addPoopParticle(trolleyLoads[k]);
    }
    trolleyFront = coverTrolley(trolley);

    // setUpBin works out the bin's wait offset from this same constant, -700 - 100 = -800 across
    // and 0 up, so the build place and the offset must change together.
    view::addDustbin(this, &dustbin, 30, kHouseBinWaits);
    layout::addFamily(
        {binCopies, dustbin, kYardJunk, kBinCopies, layout::byUniform(), 0, layout::kHidden});
    binFront = view::coverDustbin(dustbin);
}

void DogHouseClean::addDecorations() {
    // b counts from 1 for the picture's name and from 0 in the arrays: b = 3 takes
    // DogHouse_Decoration_3_1.png, its first variant, and stands at (845, 330).
    for (int b = 1; b <= kDecorationCount; ++b) {
        const vel::Vec2 at = kDecorations[b - 1];
        decorations[static_cast<std::size_t>(b - 1)] =
            layout::addNode({.parent = this,
                             .picture = layout::Picture{"DogHouse_Decoration_%d_1.png", b},
                             .at = {at.x, at.y},
                             .scale = kOwnSize,
                             .z = 5,
                             .look = layout::kHidden});
    }
}

// The tray is listed for two stages because the scoop works before the dustbin and the other four
// tools after it.
void DogHouseClean::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.on(kHouseDustbin, {&bin});
    r.on(kHouseScooping, {&tray});
    r.on(kHouseTools, {&tray});
    r.on(kHouseDecorations, {&decorating});
}
