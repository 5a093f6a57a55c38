// The bath's creation: the frame's opening (a sub-scene), the dog at full scale with its dirt,
// foams and the shampoo drops (node tables in drawing order), the junk and the dustbin with its
// copies, the tools (the hand, the tool plate, the soap, the bottle, the shower), the frame's
// indicators and the hint hand; the dog's idle loops; and the routing table of its touches.
#include "Bath.hpp"
#include "DogCare.hpp"
#include "DogIdle.hpp"
#include "common/AssetNames.hpp"
#include "common/Bursts.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Particles.hpp"
#include "vel/Sprite.hpp"

using namespace dog_care;

namespace act = vel::act;

namespace {

constexpr layout::ScaleForm kOwnSize = layout::fixedScale(1.0f);

constexpr std::array<vel::Vec2, 3> kBathDog{{{550, 120}, {357, 288}, {291, 453}}};
// The overlays of each part stand one or two points off the part itself.
constexpr std::array<vel::Vec2, 3> kOverlays{{{551, 118}, {350, 286}, {287, 463}}};
constexpr vel::Vec2 kDrops[kShampooDropCount] = {
    {311, 531}, {281, 326}, {203, 151}, {471, 277}, {441, 144}};
constexpr vel::Vec2 kJunkHomes[kBathJunkCount] = {
    {354, 306}, {400, 428}, {504, 273}, {174, 443}, {271, 607}, {404, 573}, {219, 355},
    {225, 245}, {340, 228}, {537, 163}, {309, 381}, {198, 159}, {322, 136}};
// Copy slot k in the dustbin's own frame: (a, b, c) stands at x = a x W / 1024 + b (b unscaled),
// y = c x H / 768.
struct CopySlot {
    float a, b, c;
};
constexpr CopySlot kCopySlots[kBathJunkCount] = {
    {98, 50, 105}, {92, 80, 111}, {81, 80, 138}, {100, 80, 105}, {75, 80, 111},
    {95, 80, 138}, {98, 80, 105}, {92, 80, 111}, {81, 80, 138},  {150, 0, 105},
    {75, 80, 111}, {95, 80, 138}, {95, 80, 138}};

}  // namespace

DogCleaning::DogCleaning() : BathParts{} {
    idle = std::make_unique<DogIdle>();
}

DogCleaning::~DogCleaning() = default;

vel::Scene* DogCleaning::createScene() {
    return common::levelScene<DogCleaning>();
}

bool DogCleaning::init() {
    if (!openFrame(
            frameSpec({.background = "Dog_Popup_BG.png", .arrowAt = {865, 331}, .hitNodeZ = 2}))) {
        return false;
    }
    buildDog();
    buildJunkAndBin();
    buildTools();
    frame.addIndicators();
    for (int k = 1; k <= kBathJunkCount; ++k) {
        frame.rings.at(k)->setPosition(common::designPoint(kJunkHomes[k - 1]));
    }
    layout::addNode({.into = &hintHand,
                     .parent = this,
                     .picture = common::asset::kHand,
                     .at = {.x = 433, .y = 725},
                     .z = 50,
                     .look = {.hidden = true, .rotation = -90.0f}});
    hintHand->runAction(act::repeatForever(act::sequence(
        act::easeBackOut(act::moveBy(0.5f, {-30.0f, 0.0f})), act::moveBy(0.5f, {30.0f, 0.0f}))));
    soapRub.on(frame.background, 1.28f);
    setUpStages();
    setUpBin();
    setUpTray();
    routeTouches();
    finishFrame();
    return true;
}

void DogCleaning::buildDog() {
    addDog(this, dog, 1.0f, kBathDog, kOverlays);
    addOverlays(this, "Dog_Popup_Shampoo_Form_%d.png", shampooFoams, 1.0f, kOverlays, 1, 0);
    addOverlays(this, "Dog_Popup_Soap_Form_%d.png", soapFoams, 1.0f, kOverlays, 0, 0);
    idle->start(
        {.eyelid = dog.eyelid,
         .eyeball = dog.eyeball,
         .wagging = {dog.tail, dog.shampooDirts[0], dog.soapDirts[0], shampooFoams[0],
                     soapFoams[0]},
         .facing = {soapFoams[2], shampooFoams[2], dog.soapDirts[2], dog.shampooDirts[2], dog.face},
         .pulsesWhenStill = true});
    layout::addFamily(
        {drops, this, "Dog_Clean_Shampoo_Liq.png", kDrops, kOwnSize, 0, layout::withOpacity(0), 1});
}

void DogCleaning::buildJunkAndBin() {
    layout::addFamily({junk, this, "GardenView_Dustbin1_Itm_%d.png", kJunkHomes,
                       layout::byUniform(), 2, layout::withOpacity(common::kUsed)});
    layout::addNode({.into = &dustbin,
                     .parent = this,
                     .picture = "CarClean_Dustbin_1.png",
                     .at = {kBinHome.x, kBinHome.y},
                     .scale = kOwnSize,
                     .z = 10});
    dustbin->setPosition(dustbin->getPosition() + kBinWaitsBy);
    for (int k = 1; k <= kBathJunkCount; ++k) {
        const CopySlot slot = kCopySlots[k - 1];
        vel::Sprite* copy = layout::addNode({.parent = dustbin,
                                             .picture = {"GardenView_Dustbin1_Itm_%d.png", k},
                                             .at = {.x = slot.a, .y = slot.c},
                                             .look = layout::kHidden});
        copy->setPosition(copy->getPosition() + vel::Vec2{slot.b, 0.0f});
        binCopies[static_cast<std::size_t>(k - 1)] = copy;
    }
    binFront = vel::Sprite::create("CarClean_Dustbin_2.png");
    const vel::Size size = dustbin->getContentSize();
    binFront->setPosition({size.width / 2, size.height / 2});
    dustbin->addChild(binFront);
}

void DogCleaning::buildTools() {
    // Each waits off-screen (the hand and the plate's tools to the right, the shower above) at
    // 255, pulsing.
    const auto waiting = [this](vel::Sprite** into, const char* picture, vel::Vec2 rest,
                                vel::Vec2 waitsBy, int z) {
        layout::addNode({.into = into,
                         .parent = this,
                         .picture = picture,
                         .at = {rest.x, rest.y},
                         .scale = kOwnSize,
                         .z = z});
        (*into)->setPosition(restPoint(rest) + waitsBy);
    };
    waiting(&hand, "Rubbing_Hand.png", kHandRest, {1000, 0}, 20);
    hand->runAction(toolPulse(0.5f));
    waiting(&plate, "Car_Claen_Tool_Plat.png", kPlateHome, kPlateWaitsBy, 20);
    waiting(&soap, "Car_Clean_Soap_1.png", kSoapRest, kPlateWaitsBy, 20);
    soap->runAction(toolPulse(0.5f));
    waiting(&bottle, kBottle1, kBottleRest, kPlateWaitsBy, 20);
    bottle->runAction(toolPulse(0.5f));
    waiting(&shower, "Dog_Clean_Shower.png", kShowerRest, kShowerWaitsBy, 5);
    shower->runAction(view::pulse(1.01f, 1.0f, 0.5f));
    const float d = common::designScale();
    showerSpray = common::addStoppedSystem(shower, "TopShowerParticle.plist", {58, 15}, 30, {d, d});
}

void DogCleaning::routeTouches() {
    common::TouchRoutes& r = touches.routes;
    r.on(kBathDustbin, {&bin});
    r.on(kBathWashing, {&tray});
}

void DogCleaning::EyeRotat() {
    idle->EyeRotat();
}

void DogCleaning::FaceRotate() {
    idle->FaceRotate();
}
