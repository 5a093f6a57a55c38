// The yard's creation: the frame's opening, the yard and the dog (node tables in drawing order),
// the dirt, the poop trolley and the dustbin with what goes into them, the foam bubbles, the
// tools, the frame's indicators and the hint hand; the dog's idle loops; and the routing table of
// its touches.
#include "Yard.hpp"
#include "DogCare.hpp"
#include "DogIdle.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/HeldTool.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "dog_care/DogCleanPlayArea.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using layout::NodeRow;

namespace act = vel::act;

namespace dog_care {

namespace {

// A sprite's opacity doubles as its state mark: the taps pick a node at kTakeable, while a
// kWaiting one stays out of reach until its stage marks it.
constexpr layout::NodeLook kActive = layout::withOpacity(common::kTakeable);
constexpr layout::NodeLook kWaiting = layout::withOpacity(common::kUsed);
constexpr layout::ScaleForm kOwnSize = layout::fixedScale(1.0f);

constexpr vel::Vec2 kFloorDusts[kFloorDustCount] = {{166, 243}, {549, 91}, {558, 214}, {417, 316}};
constexpr vel::Vec2 kLiquidDusts[kLiquidDustCount] = {{164, 174}, {731, 180}};
// These are in the trolley's own coordinates, since the loads are its children and ride along with
// it; kBinCopies is likewise relative to the dustbin.
constexpr vel::Vec2 kTrolleyLoads[kYardPoopCount] = {
    {150, 145}, {200, 111}, {180, 138}, {160, 125}, {170, 131}};
constexpr vel::Vec2 kBinCopies[kYardJunkCount] = {{98, 105}, {92, 111}, {81, 138},
                                                  {91, 105}, {75, 111}, {95, 138},
                                                  {92, 111}, {81, 138}, {91, 105}};
// The foam on the dog house, where the spray shows it and the towel wipes it.
constexpr vel::Vec2 kBubbles[kBubbleCount] = {
    {307, 617}, {306, 588}, {319, 555}, {276, 574}, {249, 540}, {214, 507}, {291, 523}, {263, 497},
    {217, 458}, {296, 479}, {258, 451}, {212, 415}, {303, 425}, {260, 411}, {291, 376}, {237, 376},
    {354, 613}, {355, 561}, {394, 609}, {388, 565}, {429, 578}, {380, 532}, {340, 523}, {422, 522},
    {461, 547}, {480, 514}, {475, 478}, {492, 450}, {476, 419}, {497, 396}, {488, 366}};

}  // namespace

// The dog's parts at 0.4 in the yard, its dirt on them.
constexpr std::array<vel::Vec2, 3> kYardDogAt{{{765, 399}, {690, 460}, {665, 539}}};

}  // namespace dog_care

using namespace dog_care;

// The idle object has to exist before init(), because buildDog() starts it.
DogCleanPlayArea::DogCleanPlayArea() : YardParts{} {
    idle = std::make_unique<DogIdle>();
}

// Defaulted here rather than in the header, where DogIdle.hpp is included and the type that idle
// owns is complete.
DogCleanPlayArea::~DogCleanPlayArea() = default;

vel::Scene* DogCleanPlayArea::createScene() {
    return common::levelScene<DogCleanPlayArea>();
}

bool DogCleanPlayArea::init() {
    if (!openFrame(frameSpec({.screenName = "DogCleanView",
                              .background = "DogPlayArea_Background.png",
                              .arrowAt = {106, 231},
                              .hitNodeZ = 20,
                              .subScene = false}))) {
        // Leaves before any yard node is built, so the rest of the setup may rely on an open
        // frame.
        return false;
    }
    // The order matters. Nodes of equal z draw in the order they are added, and the setup calls
    // below copy node pointers out of the arrays: setUpTools() takes the dusts and bubbles,
    // setUpScoop() takes the piles, the trolley and its loads. setUpScoop() also asks the tray for
    // the scoop, so it must follow setUpTools().
    buildYard();
    buildDog();
    buildDirt();
    buildTrolleyAndBin();
    buildBubbles();
    setUpTools();
    setUpScoop();
    frame.addIndicators();
    // Starts over the dog house for stage kYardDogHouse; stage kYardDog moves it to kHandAtDog
    // before showing it again.
    layout::addNode({.into = &hintHand,
                     .parent = this,
                     .picture = common::asset::kHandClick1,
                     .at = {.x = kHouseAt.x, .y = kHouseAt.y},
                     .z = 50,
                     .look = layout::kHidden});
    common::startToolFrames(hintHand, {common::asset::kHandClick1, common::asset::kHandClick2},
                            0.5f);
    // The tools set up above already hold the address of webClean, so binding it to the background
    // afterwards still reaches them.
    webClean.on(frame.background, 0.42f);
    dustPuff.on(frame.dust, 1.5f);
    setUpStages();
    setUpBin();
    setUpTaps();
    routeTouches();
    finishFrame();
    return true;
}

void DogCleanPlayArea::buildYard() {
    // The dirt shares the house's position and comes after it, so it lies on top; the towel fades
    // it step by step and its exit sets it to opacity 0.
    const NodeRow rows[] = {
        {&yardFront, this, "DogPlayArea_BG_Front.png", {512, 384}},
        {&dogHouse,
         this,
         "DogPlayArea_Dog_House.png",
         {kHouseAt.x, kHouseAt.y},
         layout::byUniform(),
         0,
         kWaiting},
        {&houseDirt,
         this,
         "DogPlayArea_House_Dirt.png",
         {kHouseAt.x, kHouseAt.y},
         layout::byUniform(),
         0,
         kActive},
    };
    layout::addNodes(rows);
}

void DogCleanPlayArea::buildDog() {
    addDog(this, dog, 0.4f, kYardDogAt, kYardDogAt);
    // Keeps dogTap from answering until stage kYardDog marks the body takeable.
    common::markUsed(dog.body);
    // The dirt sprites are siblings of the parts they lie on, so those on the tail and the face
    // are handed over to move with them.
    idle->start({.eyelid = dog.eyelid,
                 .eyeball = dog.eyeball,
                 .wagging = {dog.tail, dog.shampooDirts[0], dog.soapDirts[0]},
                 .facing = {dog.soapDirts[2], dog.shampooDirts[2], dog.face}});
}

void DogCleanPlayArea::buildDirt() {
    layout::addFamily(
        {floorDusts, this, "DogPlayArea_FloorDust_%d.png", kFloorDusts, kOwnSize, 0, kActive});
    layout::addFamily(
        {liquidDusts, this, "DogPlayArea_LiqDust_%d.png", kLiquidDusts, kOwnSize, 0, kActive});
    for (std::size_t k = 0; k < poopPiles.size(); ++k) {
        const vel::Vec2 at = kYardPoop[k];
        poopPiles[k] = layout::addNode({.parent = this, .picture = kPoopPile, .at = {at.x, at.y}});
        // The piles' particles run from the start, while those of the trolley loads are only
        // stored, for the scoop's trip to use.
        addPoopParticle(poopPiles[k])->resetSystem();
    }
    // At z 2 the junk lies above the dirt and piles at z 0; it waits until the dustbin's stage
    // arms it.
    layout::addFamily({junk, this, kYardJunk, kYardJunkHomes, layout::byUniform(), 2, kWaiting});
}

void DogCleanPlayArea::buildTrolleyAndBin() {
    // Parked off the left edge at x -650; the trip's rest, kTrolleyAt, is 800 further right at x
    // 150.
    layout::addNode({.into = &trolley,
                     .parent = this,
                     .picture = kTrolley,
                     .at = {kTrolleyWaits.x, kTrolleyWaits.y},
                     .scale = kOwnSize});
    layout::addFamily(
        {trolleyLoads, trolley, kPoopPile, kTrolleyLoads, layout::byUniform(), 0, layout::kHidden});
    for (std::size_t k = 0; k < trolleyLoads.size(); ++k) {
        loadParticles[k] = addPoopParticle(trolleyLoads[k]);
    }
    // Added after the loads, as the dustbin's cover is after its copies, so the front is laid over
    // what is already inside.
    trolleyFront = coverTrolley(trolley);

    view::addDustbin(this, &dustbin, 30, kBinWaits);
    layout::addFamily(
        {binCopies, dustbin, kYardJunk, kBinCopies, layout::byUniform(), 0, layout::kHidden});
    binFront = view::coverDustbin(dustbin);
}

void DogCleanPlayArea::buildBubbles() {
    layout::addFamily(
        {bubbles, this, "Car_Clean_Shower_Bubble.png", kBubbles, kOwnSize, 0, layout::kHidden, 1});
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        // The wait is inside the repeated sequence, so it sets the period too: the first bubble
        // waits 0.1 s in a 0.7 s cycle, the 31st 3.1 s in a 3.7 s cycle, and they swell out of
        // step. The loops also run while the bubbles are hidden.
        const float wait = 0.1f * static_cast<float>(i + 1);
        bubbles[i]->runAction(act::repeatForever(
            act::sequence(act::delay(wait), act::easeBackOut(act::scaleTo(0.3f, 1.1f)),
                          act::scaleTo(0.3f, 1.0f))));
    }
}

// The current stage decides which piece gets a touch. The scoop and the later tools share one
// tray, so two stages lead to it, with the dustbin's stage between them.
void DogCleanPlayArea::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.on(kYardDustbin, {&bin});
    r.on(kYardScooping, {&tray});
    r.on(kYardTools, {&tray});
    r.on(kYardDogHouse, {&houseTap});
    r.on(kYardDog, {&dogTap});
}

void DogCleanPlayArea::EyeRotat() {
    idle->EyeRotat();
}

void DogCleanPlayArea::FaceRotate() {
    idle->FaceRotate();
}
